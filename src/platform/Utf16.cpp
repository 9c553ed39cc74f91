/*
 * Decodes UTF-8 one sequence at a time into UTF-16, replacing what is malformed instead of
 * failing.
 */
#include "platform/Utf16.h"

#include <cstdint>

std::u16string ToUtf16(std::string_view Utf8) {
  std::u16string Result;
  // Enough for any input: no sequence gives more units than it has bytes.
  Result.reserve(Utf8.size());
  for (std::size_t At = 0; At < Utf8.size();) {
    const auto Lead = static_cast<unsigned char>(Utf8[At]);
    // 0 marks a byte that cannot lead, such as a stray continuation byte.
    const int Length = Lead < 0x80       ? 1
                       : Lead >> 5 == 6  ? 2
                       : Lead >> 4 == 14 ? 3
                       : Lead >> 3 == 30 ? 4
                                         : 0;
    char32_t Code = Length == 1   ? Lead
                    : Length == 2 ? Lead & 0x1F
                    : Length == 3 ? Lead & 0x0F
                                  : Lead & 0x07;
    bool Valid = Length > 0 && At + static_cast<std::size_t>(Length) <= Utf8.size();
    for (int I = 1; Valid && I < Length; ++I) {
      const auto Next = static_cast<unsigned char>(Utf8[At + static_cast<std::size_t>(I)]);
      Valid = (Next & 0xC0) == 0x80;
      Code = Code << 6 | (Next & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000}; // no overlong forms
    if (!Valid || Code < Least[Length] || Code > 0x10FFFF || Unicode::IsLeadSurrogate(Code) ||
        Unicode::IsTrailSurrogate(Code)) {
      // Decoding resumes at the very next byte, so a cut-off E2 82 at the end gives two
      // replacement characters.
      Result.push_back(u'\uFFFD'); // a byte that is no UTF-8
      At += 1;
      continue;
    }
    At += static_cast<std::size_t>(Length);
    if (Code < 0x10000) {
      Result.push_back(static_cast<char16_t>(Code));
    } else {
      // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
      // DE00.
      Code -= 0x10000;
      Result.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
      Result.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
    }
  }
  return Result;
}
