// The link library's two functions.

#define LINKORA_BUILDING
#include "linkora/Linkora.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// The address as the shell is to open it, or "" when it is not a web address.
std::wstring WebAddress(const wchar_t* Address) {
  std::wstring Url(Address);
  const auto First = Url.find_first_not_of(L" \t");
  const auto Last = Url.find_last_not_of(L" \t");
  Url = First == std::wstring::npos ? L"" : Url.substr(First, Last - First + 1);
  if (Url.empty() || std::any_of(Url.begin(), Url.end(), [](wchar_t C) { return C < 0x20; }))
    return L"";
  const auto Scheme = Url.find(L"://");
  if (Scheme == std::wstring::npos)
    return L"https://" + Url;
  std::wstring Name = Url.substr(0, Scheme);
  std::transform(Name.begin(), Name.end(), Name.begin(),
                 [](wchar_t C) { return static_cast<wchar_t>(std::towlower(C)); });
  return Name == L"http" || Name == L"https" ? Url : L"";
}

} // namespace

extern "C" void __stdcall HyperLink(const wchar_t* Address) {
  if (Address == nullptr)
    return;
  const std::wstring Url = WebAddress(Address);
  if (!Url.empty())
    ShellExecuteW(nullptr, L"open", Url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

extern "C" void __stdcall CloseHyperLink(void) {}
