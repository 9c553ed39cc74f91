#pragma once
// Opening web addresses through the link library, linkora.dll beside the program, loaded at the
// first link opened rather than at the program's start, which needs it not.
// Implements: both calls. Leaves out: nothing; without the library a link opens nothing and a
// close has nothing to close.

#include "platform/LinkOpener.h"

class TWin32Links : public TLinkOpener {
 public:
  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;

 private:
  // Whether the library is loaded, loading it if it is not.
  bool Load();

  using THyperLink = void(__stdcall*)(const wchar_t* Address);
  using TCloseHyperLink = void(__stdcall*)();
  // Bound once the library is loaded; it stays loaded until the process ends, since what the
  // shell started from it may still be running.
  THyperLink FHyperLink = nullptr;
  TCloseHyperLink FCloseHyperLink = nullptr;
};
