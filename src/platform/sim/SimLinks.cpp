#include "platform/sim/SimLinks.h"

namespace {

// The address back as UTF-8, to compare with the program's texts.
std::string Utf8(const char16_t* Text) {
  std::string Result;
  for (; *Text != 0; ++Text) {
    char32_t Code = *Text;
    if (Code >= 0xD800 && Code < 0xDC00 && Text[1] >= 0xDC00 && Text[1] < 0xE000)
      Code = 0x10000 + ((Code - 0xD800) << 10) + (*++Text - 0xDC00);
    if (Code < 0x80) {
      Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Result += static_cast<char>(0xC0 | Code >> 6);
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
      Result += static_cast<char>(0xE0 | Code >> 12);
      Result += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Result += static_cast<char>(0xF0 | Code >> 18);
      Result += static_cast<char>(0x80 | (Code >> 12 & 0x3F));
      Result += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }
  return Result;
}

} // namespace

void TSimLinks::Record(std::string Call) {
  FJournal.Add("link: " + Call);
  FCalls.push_back(std::move(Call));
}

void TSimLinks::HyperLink(const char16_t* Address) {
  Record("HyperLink(" + Utf8(Address) + ")");
}

void TSimLinks::CloseHyperLink() {
  Record("CloseHyperLink()");
}
