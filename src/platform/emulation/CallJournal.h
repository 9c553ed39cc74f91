#pragma once
// One list, in order, of what the program asked of Windows through the emulated services
// (message boxes, regions, power calls, the tray, the registry, links), so that a test can check
// the order of requests across services. A service given none builds no entry at all.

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
