#pragma once
// One list, in order, of what the program asked of the emulated Windows (message boxes, power
// calls, the tray, the registry, the links), so that a test can check the order of requests
// across services.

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
