#include "platform/win32/Win32Text.h"

#include "platform/Utf16.h"

std::wstring Utf16(std::string_view Utf8) {
  const std::u16string Wide = ToUtf16(Utf8);
  return std::wstring(Wide.begin(), Wide.end()); // wchar_t is 16 bits on Windows
}
