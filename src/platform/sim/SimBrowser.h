#pragma once
// The simulated desktop's browser.
// Implements: opening addresses, each recorded in order. Leaves out: showing anything, and the
// close, which has nothing to let go of.

#include "platform/emulation/LinkBackend.h"

#include <string>
#include <vector>

class TSimBrowser : public TLinkBackend {
 public:
  const std::vector<std::string>& Opened() const { return FOpened; }

  void Open(const std::string& Address) override { FOpened.push_back(Address); }
  void Close() override {}

 private:
  std::vector<std::string> FOpened;
};
