#pragma once
// The link library's calls, answered as the library answers them, over a link backend.
// Implements: both calls. The text goes through the web-address rule, and a text that the rule
// refuses opens nothing; the address that it makes is opened by the backend. Every call is
// written to the journal, when there is one, as "link: " and the call with the text as given.
// Leaves out: nothing.

#include "platform/LinkOpener.h"
#include "platform/emulation/CallJournal.h"
#include "platform/emulation/LinkBackend.h"

class TEmulatedLinks : public TLinkOpener {
 public:
  // `Backend` and `Journal`, if any, outlive the service.
  explicit TEmulatedLinks(TLinkBackend& Backend, TCallJournal* Journal = nullptr)
      : FBackend(Backend), FJournal(Journal) {}

  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;

 private:
  TLinkBackend& FBackend;
  TCallJournal* FJournal; // none: no entry is made at all
};
