// UTF-8 to UTF-16 and back: characters of each length, and what either side cannot carry.

#include "platform/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, CharactersOfEachLengthGoThereAndBack) {
  const std::pair<std::string, std::u16string> Texts[] = {
      {"", u""},
      {"Quiletta 02:30", u"Quiletta 02:30"},
      {"\xC3\xB1", u"\u00F1"},             // two bytes
      {"\xE2\x82\xAC", u"\u20AC"},         // three
      {"\xEF\xBF\xBF", u"\uFFFF"},         // the last of three
      {"\xF0\x9F\x98\x80", u"\U0001F600"}, // four, a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"}, // the last code point
  };
  for (const auto& [Utf8, Utf16] : Texts) {
    EXPECT_EQ(ToUtf16(Utf8), Utf16) << Utf8;
    EXPECT_EQ(ToUtf8(Utf16), Utf8) << Utf8;
  }
}

TEST(Utf16Test, WhatTheOtherSideCannotCarryBecomesTheReplacementCharacter) {
  const std::pair<std::string, std::u16string> BadUtf8[] = {
      {"a\x80z", u"a\uFFFDz"},                           // a lone continuation byte
      {"\xC3", u"\uFFFD"},                               // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate's code
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past the last code point
  };
  for (const auto& [Utf8, Utf16] : BadUtf8)
    EXPECT_EQ(ToUtf16(Utf8), Utf16) << Utf8;
  const std::pair<std::u16string, std::string> BadUtf16[] = {
      {u"a\xD83Dz", "a\xEF\xBF\xBDz"}, // a lead without its trail
      {u"\xDE00", "\xEF\xBF\xBD"},     // a trail alone
      {u"\xD83D", "\xEF\xBF\xBD"},     // a lead at the end
  };
  for (const auto& [Utf16, Utf8] : BadUtf16)
    EXPECT_EQ(ToUtf8(Utf16), Utf8);
}

} // namespace
