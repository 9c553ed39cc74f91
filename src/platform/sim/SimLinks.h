#pragma once
// The simulated link library: records each call with its address.
// Implements: both calls. Leaves out: opening anything.

#include "platform/LinkOpener.h"
#include "platform/emulation/CallJournal.h"

#include <string>
#include <vector>

class TSimLinks : public TLinkOpener {
 public:
  explicit TSimLinks(TCallJournal& Journal) : FJournal(Journal) {}

  // "HyperLink(address)" and "CloseHyperLink()", in order.
  const std::vector<std::string>& Calls() const { return FCalls; }

  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;

 private:
  void Record(std::string Call);

  TCallJournal& FJournal;
  std::vector<std::string> FCalls;
};
