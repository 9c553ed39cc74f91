#pragma once
// Opening web addresses through the link library, linkora.dll, bound when the program loads.
// Implements: both calls. Leaves out: nothing.

#include "platform/LinkOpener.h"

class TWin32Links : public TLinkOpener {
 public:
  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;
};
