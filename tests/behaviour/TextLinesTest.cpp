// Text laid out in lines as the backends that draw text themselves lay it out: prefixes, breaks,
// wrapping and placement, measured with a font whose every character (not byte) is 5 pixels wide.

#include "platform/emulation/TextLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Failures print points and spans as numbers; inline, as another test may print points too.
inline void PrintTo(const TPoint& Point, std::ostream* Out) {
  *Out << "(" << Point.X << ", " << Point.Y << ")";
}

namespace TextLines {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// TSpan. The bracket and parenthesis show that End is the first byte after the span.
inline void PrintTo(const TSpan& Span, std::ostream* Out) {
  *Out << "[" << Span.Begin << ", " << Span.End << ")";
}
} // namespace TextLines

namespace {

constexpr std::int32_t CharWidth = 5;
constexpr std::int32_t LineHeight = 13;

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continuation bytes
// have. "Sí" is three bytes but two characters, so it measures 10 pixels. Break gets this function
// as its measure, so all the widths expected below are multiples of 5.
std::int32_t WidthOf(std::string_view Text) {
  std::int32_t Characters = 0;
  for (const char Byte : Text)
    if ((static_cast<unsigned char>(Byte) & 0xC0) != 0x80)
      ++Characters;
  return Characters * CharWidth;
}

// Drops the widths and marks, so that a break case is compared by its text alone.
std::vector<std::string> TextsOf(const std::vector<TextLines::TLine>& Lines) {
  std::vector<std::string> Texts;
  for (const TextLines::TLine& Line : Lines)
    Texts.push_back(Line.Text);
  return Texts;
}

// Neither layout sets Prefix, so ampersands are drawn as they stand. The tests of the prefix
// change a copy.
constexpr TTextLayout Wrapped{THorzAlign::Left, TVertAlign::Top, TTextWrap::WordWrap};
constexpr TTextLayout OneLine{THorzAlign::Left, TVertAlign::Top, TTextWrap::SingleLine};

// WrapWidth is in pixels, so 20 has room for four characters. What goes into the failure message,
// as the cases share one expectation.
struct TBreakCase {
  const char* What;
  const char* Text;
  TTextLayout Layout;
  std::int32_t WrapWidth;
  std::vector<std::string> Lines;
};

TEST(TextLinesTest, BreaksTextIntoLines) {
  // The widths lie on both sides of a limit: "ab cd" is 5 characters, 25 pixels, so it stays whole
  // at 25 and breaks at 24. The single-line cases give a width of 5, less than their text needs,
  // to show that it is ignored.
  const TBreakCase Cases[] = {
      {"empty is one empty line", "", Wrapped, 100, {""}},
      {"fits", "a bc", Wrapped, 20, {"a bc"}},
      {"fits exactly", "ab cd", Wrapped, 25, {"ab cd"}},
      {"one pixel short breaks at the blank", "ab cd", Wrapped, 24, {"ab", "cd"}},
      {"the blanks at a break go", "ab   cd", Wrapped, 20, {"ab", "cd"}},
      {"blanks inside a line stay", "a  b cdefg", Wrapped, 20, {"a  b", "cdefg"}},
      {"leading blanks stay", "  ab", Wrapped, 100, {"  ab"}},
      {"a word longer than the width stays whole",
       "a abcdefgh b",
       Wrapped,
       20,
       {"a", "abcdefgh", "b"}},
      {"a long word first", "abcdefgh b", Wrapped, 10, {"abcdefgh", "b"}},
      {"no room at all: a word a line", "a b c", Wrapped, 0, {"a", "b", "c"}},
      {"line feeds break", "ab\ncd", Wrapped, 100, {"ab", "cd"}},
      {"CR LF breaks once", "ab\r\ncd", Wrapped, 100, {"ab", "cd"}},
      {"an empty line between", "ab\n\ncd", Wrapped, 100, {"ab", "", "cd"}},
      {"a break at the end starts no line", "ab\n", Wrapped, 100, {"ab"}},
      {"a break alone is one empty line", "\n", Wrapped, 100, {""}},
      {"wrapping restarts after a break", "ab cd\nef gh", Wrapped, 20, {"ab", "cd", "ef", "gh"}},
      {"UTF-8 counts characters", "¿Cerrar ahora?", Wrapped, 35, {"¿Cerrar", "ahora?"}},
      {"one line never wraps", "ab cd ef", OneLine, 5, {"ab cd ef"}},
      {"one line keeps its breaks", "ab\ncd", OneLine, 5, {"ab\ncd"}},
  };
  for (const TBreakCase& Case : Cases)
    EXPECT_EQ(TextsOf(TextLines::Break(Case.Text, Case.Layout, Case.WrapWidth, WidthOf)),
              Case.Lines)
        << Case.What;
}

// Drawn is the text left once the prefix ampersands are taken out. Marked holds byte offsets into
// Drawn, not into Text: in "Opci&ón" the mark is {4, 6}, as four bytes come before the "ó" and it
// takes two itself.
struct TPrefixCase {
  const char* What;
  const char* Text;
  const char* Drawn;
  std::vector<TextLines::TSpan> Marked;
};

TEST(TextLinesTest, TakesOutTheAcceleratorPrefix) {
  const TPrefixCase Cases[] = {
      {"a mark", "&Sí", "Sí", {{0, 1}}},
      {"a mark inside", "Ca&ncelar", "Cancelar", {{2, 3}}},
      {"a doubled ampersand is one", "A && B", "A & B", {}},
      {"a doubled ampersand then a mark", "&&&x", "&x", {{1, 2}}},
      {"a mark on a character of two bytes", "Opci&ón", "Opción", {{4, 6}}},
      {"an ampersand at the end goes", "ab&", "ab", {}},
      {"two marks", "&a&b", "ab", {{0, 1}, {1, 2}}},
  };
  TTextLayout Layout = OneLine;
  Layout.Prefix = TPrefix::Accelerator;
  for (const TPrefixCase& Case : Cases) {
    // The width of 0 does not matter here, since the layout is a single line.
    const auto Lines = TextLines::Break(Case.Text, Layout, 0, WidthOf);
    // An assertion that stops the test, because the checks after it index the first line.
    ASSERT_EQ(Lines.size(), 1u) << Case.What;
    EXPECT_EQ(Lines[0].Text, Case.Drawn) << Case.What;
    EXPECT_EQ(Lines[0].Marked, Case.Marked) << Case.What;
    // The width is that of the drawn text: "&Sí" is 10 pixels, not 15, as the ampersand takes no
    // room.
    EXPECT_EQ(Lines[0].Width, WidthOf(Case.Drawn)) << Case.What;
  }
  const auto Plain = TextLines::Break("A &B", OneLine, 0, WidthOf);
  EXPECT_EQ(Plain[0].Text, "A &B") << "without the prefix an ampersand is drawn";
  EXPECT_TRUE(Plain[0].Marked.empty());
}

TEST(TextLinesTest, MarksFollowTheirCharacterToItsLine) {
  TTextLayout Layout = Wrapped;
  Layout.Prefix = TPrefix::Accelerator;
  // Without its ampersands the text is "ab cd ef". Two words and their blank need 25 pixels and
  // there are 20, so each word gets a line. The spans then count from the start of their own line:
  // the "f" is byte 7 of the whole text but byte 1 of "ef".
  const auto Lines = TextLines::Break("ab &cd e&f", Layout, 20, WidthOf);
  ASSERT_EQ(TextsOf(Lines), (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_TRUE(Lines[0].Marked.empty());
  EXPECT_EQ(Lines[1].Marked, (std::vector<TextLines::TSpan>{{0, 1}}));
  EXPECT_EQ(Lines[2].Marked, (std::vector<TextLines::TSpan>{{1, 2}}));
}

TEST(TextLinesTest, MeasuresTheWidestLineAndEveryLine) {
  // Breaks and measures in one step, giving the widest line's width as X and the number of lines
  // times LineHeight as Y.
  const auto Size = [](const char* Text, const TTextLayout& Layout, std::int32_t WrapWidth) {
    return TextLines::BlockSize(TextLines::Break(Text, Layout, WrapWidth, WidthOf), LineHeight);
  };
  EXPECT_EQ(Size("", Wrapped, 100), (TPoint{0, LineHeight})) << "empty is a line high";
  EXPECT_EQ(Size("abc", OneLine, 0), (TPoint{15, LineHeight}));
  // "a bcd" would need 25 pixels and "bcd ef" 30, so there are three lines. The widest is "bcd"
  // with 15 pixels.
  EXPECT_EQ(Size("a bcd ef", Wrapped, 20), (TPoint{15, 3 * LineHeight}));
  EXPECT_EQ(Size("abcdefgh b", Wrapped, 10), (TPoint{40, 2 * LineHeight}))
      << "a long word is wider than the wrap width";
}

struct TPlaceCase {
  const char* What;
  TTextLayout Layout;
  std::vector<TPoint> Corners;
};

TEST(TextLinesTest, PlacesLinesInTheirBounds) {
  // Lines of 10 and 25 pixels in 100 × 50 pixels at (10, 20).
  const TRect Bounds = TRect::FromSize(10, 20, 100, 50);
  // Only the widths are filled in. The texts stay empty, so the corners expected below follow from
  // Width and not from measuring the text again.
  std::vector<TextLines::TLine> Two(2);
  Two[0].Width = 10;
  Two[1].Width = 25;
  const std::vector<TextLines::TLine> One{Two[0]};
  // With a line of 10 by 13 pixels, centred is 10 + (100 - 10) / 2 = 55 and right is 10 + 100 - 10
  // = 100. Middle is 20 + (50 - 13) / 2, where 18.5 is rounded down, giving 38. Bottom is 20 + 50
  // - 13 = 57.
  const TPlaceCase Cases[] = {
      {"left, top", OneLine, {{10, 20}}},
      {"centred", {THorzAlign::Center, TVertAlign::Top, TTextWrap::SingleLine}, {{55, 20}}},
      {"right", {THorzAlign::Right, TVertAlign::Top, TTextWrap::SingleLine}, {{100, 20}}},
      {"middle", {THorzAlign::Left, TVertAlign::Center, TTextWrap::SingleLine}, {{10, 38}}},
      {"bottom", {THorzAlign::Left, TVertAlign::Bottom, TTextWrap::SingleLine}, {{10, 57}}},
  };
  for (const TPlaceCase& Case : Cases)
    EXPECT_EQ(TextLines::Place(One, Bounds, LineHeight, Case.Layout), Case.Corners) << Case.What;

  const TTextLayout CentredBottom{THorzAlign::Center, TVertAlign::Bottom, TTextWrap::WordWrap};
  // The second line is 25 wide: 10 + 75 / 2, rounded down, is 47. Its top is one LineHeight below
  // the first, 20 + 13 = 33.
  EXPECT_EQ(TextLines::Place(Two, Bounds, LineHeight, CentredBottom),
            (std::vector<TPoint>{{55, 20}, {47, 33}}))
      << "each wrapped line centred on its own width, from the top whatever the vertical rule";
  const TTextLayout RightTop{THorzAlign::Right, TVertAlign::Top, TTextWrap::WordWrap};
  // The right edge is at 110, so the lines begin at 110 - 10 = 100 and 110 - 25 = 85.
  EXPECT_EQ(TextLines::Place(Two, Bounds, LineHeight, RightTop),
            (std::vector<TPoint>{{100, 20}, {85, 33}}));
}

} // namespace
