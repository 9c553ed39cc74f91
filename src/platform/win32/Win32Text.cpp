#include "platform/win32/Win32Text.h"

#include <windows.h>

std::wstring Utf16(std::string_view Utf8) {
  if (Utf8.empty())
    return {};
  const int Size = static_cast<int>(Utf8.size());
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), Size, nullptr, 0);
  std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), Size, Wide.data(), Length);
  return Wide;
}
