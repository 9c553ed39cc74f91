#pragma once
// One list, in order, of what the program asked of the simulated machine's outside world
// (message boxes, power calls, and later the tray and the registry), so that a test can check
// the order of requests across services.

#include <string>
#include <vector>

class TCallJournal {
 public:
  void Add(std::string Entry) { FEntries.push_back(std::move(Entry)); }
  const std::vector<std::string>& Entries() const { return FEntries; }
  void Clear() { FEntries.clear(); }

 private:
  std::vector<std::string> FEntries;
};
