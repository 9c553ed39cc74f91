#pragma once
// The program's UTF-8 text as UTF-16, for the calls that take it so.

#include <string>
#include <string_view>

std::u16string ToUtf16(std::string_view Utf8);
