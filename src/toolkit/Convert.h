#pragma once

#include <cstdint>
#include <string_view>

// A text as a 32-bit integer: leading blanks, an optional sign, then decimal digits, or
// hexadecimal ones after "$", "x" or "0x". Anything else, the empty text included, raises
// EConvertError.
std::int32_t StrToInt(std::string_view Text);
