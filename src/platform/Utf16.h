#pragma once
// The program's UTF-8 text as UTF-16, for the calls that take it so, and back. The inline pieces
// use nothing of the C++ runtime, so that the link library can take them too.

#include <cstdint>
#include <string>
#include <string_view>

namespace Unicode {

constexpr bool IsLeadSurrogate(char32_t C) {
  return C >= 0xD800 && C <= 0xDBFF;
}

constexpr bool IsTrailSurrogate(char32_t C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}

constexpr char32_t FromSurrogates(char32_t Lead, char32_t Trail) {
  return 0x10000 + ((Lead - 0xD800) << 10) + (Trail - 0xDC00);
}

// Writes the UTF-8 bytes of the code point `Code` into `Bytes`; gives how many, 1 to 4.
constexpr int EncodeUtf8(char32_t Code, std::uint8_t (&Bytes)[4]) {
  const auto Byte = [](char32_t Bits) { return static_cast<std::uint8_t>(Bits); };
  if (Code < 0x80) {
    Bytes[0] = Byte(Code);
    return 1;
  }
  if (Code < 0x800) {
    Bytes[0] = Byte(0xC0 | Code >> 6);
    Bytes[1] = Byte(0x80 | (Code & 0x3F));
    return 2;
  }
  if (Code < 0x10000) {
    Bytes[0] = Byte(0xE0 | Code >> 12);
    Bytes[1] = Byte(0x80 | (Code >> 6 & 0x3F));
    Bytes[2] = Byte(0x80 | (Code & 0x3F));
    return 3;
  }
  Bytes[0] = Byte(0xF0 | Code >> 18);
  Bytes[1] = Byte(0x80 | (Code >> 12 & 0x3F));
  Bytes[2] = Byte(0x80 | (Code >> 6 & 0x3F));
  Bytes[3] = Byte(0x80 | (Code & 0x3F));
  return 4;
}

} // namespace Unicode

// A byte that is no UTF-8 becomes U+FFFD.
std::u16string ToUtf16(std::string_view Utf8);
// Half of a surrogate pair alone becomes U+FFFD.
std::string ToUtf8(std::u16string_view Utf16);
