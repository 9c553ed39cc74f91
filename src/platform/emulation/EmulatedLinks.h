#pragma once
// The link library's calls, answered as the library answers them, over a link backend.
// Implements: both calls. The text goes through the web-address rule, and a text that the rule
// refuses opens nothing; the address that it makes is opened by the backend. Every call is told
// to the record of the calls (TLinkCalls), when there is one, with the text as given.
// Leaves out: nothing.

#include "platform/LinkOpener.h"
#include "platform/emulation/LinkBackend.h"

#include <string_view>

// What the link library's calls tell a record of them, before each is answered.
class TLinkCalls {
 public:
  virtual ~TLinkCalls() = default;
  virtual void HyperLink(std::u16string_view Address) = 0;
  virtual void CloseHyperLink() = 0;
};

class TEmulatedLinks : public TLinkOpener {
 public:
  // `Backend` and `Calls`, if any, outlive the service.
  explicit TEmulatedLinks(TLinkBackend& Backend, TLinkCalls* Calls = nullptr)
      : FBackend(Backend), FCalls(Calls) {}

  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;

 private:
  TLinkBackend& FBackend;
  TLinkCalls* FCalls; // none: the calls are not recorded
};
