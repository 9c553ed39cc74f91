// The link library's two functions, written against Windows alone so the library stays small.

#define LINKORA_BUILDING
#include "linkora/Linkora.h"

#include <windows.h>

#include <shellapi.h>

namespace {

constexpr wchar_t Https[] = L"https://";
constexpr int HttpsLength = static_cast<int>(sizeof(Https) / sizeof(Https[0])) - 1; // less its zero

bool IsBlank(wchar_t C) {
  return C == L' ' || C == L'\t';
}

wchar_t Lower(wchar_t C) {
  return C >= L'A' && C <= L'Z' ? static_cast<wchar_t>(C - L'A' + L'a') : C;
}

// Whether `Text` (of `Length` characters) starts with the lower-case `Scheme` in any case.
bool StartsWith(const wchar_t* Text, int Length, const wchar_t* Scheme) {
  int At = 0;
  for (; Scheme[At] != 0; ++At)
    if (At >= Length || Lower(Text[At]) != Scheme[At])
      return false;
  return true;
}

// Opens the address, given without its surrounding blanks, if it is a web address.
void OpenWebAddress(const wchar_t* Address, int Length) {
  if (Length == 0)
    return;
  for (int At = 0; At < Length; ++At)
    if (Address[At] < 0x20)
      return;
  bool HasScheme = false;
  for (int At = 0; At + 2 < Length; ++At)
    if (Address[At] == L':' && Address[At + 1] == L'/' && Address[At + 2] == L'/') {
      HasScheme = true;
      break;
    }
  if (HasScheme && !StartsWith(Address, Length, L"http://") && !StartsWith(Address, Length, Https))
    return; // not a web address: no file or program is ever started from here
  const int Prefix = HasScheme ? 0 : HttpsLength;
  HANDLE Heap = GetProcessHeap();
  auto* Url = static_cast<wchar_t*>(
      HeapAlloc(Heap, 0, static_cast<SIZE_T>(Prefix + Length + 1) * sizeof(wchar_t)));
  if (Url == nullptr)
    return;
  for (int At = 0; At < Prefix; ++At)
    Url[At] = Https[At];
  for (int At = 0; At < Length; ++At)
    Url[Prefix + At] = Address[At];
  Url[Prefix + Length] = 0;
  ShellExecuteW(nullptr, L"open", Url, nullptr, nullptr, SW_SHOWNORMAL);
  HeapFree(Heap, 0, Url);
}

} // namespace

extern "C" void __stdcall HyperLink(const wchar_t* Address) {
  if (Address == nullptr)
    return;
  int First = 0;
  while (IsBlank(Address[First]))
    ++First;
  int End = First + lstrlenW(Address + First);
  while (End > First && IsBlank(Address[End - 1]))
    --End;
  OpenWebAddress(Address + First, End - First);
}

extern "C" void __stdcall CloseHyperLink(void) {}
