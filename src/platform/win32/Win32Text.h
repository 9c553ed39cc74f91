#pragma once
// Text for the Windows calls: the program's UTF-8 as UTF-16.

#include <string>
#include <string_view>

std::wstring Utf16(std::string_view Utf8);
