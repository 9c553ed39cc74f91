// The link library's two functions, written against Windows alone so the library stays small.
// Implements: HyperLink, which has the shell open what the web-address rule makes of its text.
// Leaves out: any work in CloseHyperLink (the browser owns what it opened), and any report of
// a refused or failed opening (callers have nowhere to show one).

#define LINKORA_BUILDING
#include "linkora/Linkora.h"

#include "platform/emulation/WebAddress.h"

#include <windows.h>

#include <shellapi.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t));

extern "C" void __stdcall HyperLink(const wchar_t* Address) {
  if (Address == nullptr)
    return;
  char16_t Url[WebAddress::MaxLength + 1];
  if (WebAddress::Make(reinterpret_cast<const char16_t*>(Address), Url) == WebAddress::Refused)
    return; // nothing is opened
  ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(Url), nullptr, nullptr,
                SW_SHOWNORMAL);
}

extern "C" void __stdcall CloseHyperLink(void) {}
