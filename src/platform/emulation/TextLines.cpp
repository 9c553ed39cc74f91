/*
 * Lays text out in three steps that callers run in order: Break cuts it into measured lines,
 * BlockSize gives their extent and Place their corners. Break first takes the prefix marks out of
 * the whole text, so widths and wrapping are worked out on what is drawn. Marks are remembered as
 * byte ranges and shifted to each line as it is cut.
 */
#include "platform/emulation/TextLines.h"

#include <algorithm>

namespace TextLines {
namespace {

// The text without its prefix marks, and where the marked characters are in it.
struct TUnmarked {
  std::string Text;
  std::vector<TSpan> Marked;
};

bool IsContinuation(char Byte) {
  // UTF-8 bytes after the first of a character have the form 10xxxxxx.
  return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80;
}

TUnmarked TakeOutPrefix(std::string_view Text, TPrefix Prefix) {
  TUnmarked Result;
  if (Prefix == TPrefix::None) {
    Result.Text = Text;
    return Result;
  }
  for (std::size_t At = 0; At < Text.size(); ++At) {
    if (Text[At] != '&') {
      Result.Text += Text[At];
      continue;
    }
    ++At;
    if (At == Text.size())
      break;
    if (Text[At] == '&') {
      Result.Text += '&';
      continue;
    }
    // Positions count in the output, where earlier "&" are already gone: "A&&B&C" gives "A&BC"
    // with the mark [3, 4).
    const std::size_t Begin = Result.Text.size();
    Result.Text += Text[At];
    while (At + 1 < Text.size() && IsContinuation(Text[At + 1]))
      Result.Text += Text[++At];
    Result.Marked.push_back({Begin, Result.Text.size()});
  }
  return Result;
}

// Collects lines cut out of the unmarked text, each with the marks that fall inside it.
class TLineCutter {
 public:
  TLineCutter(const TUnmarked& Source, const TWidthOf& WidthOf)
      : FSource(Source), FWidthOf(WidthOf) {}

  void Cut(std::size_t Begin, std::size_t End) {
    TLine Line;
    Line.Text = FSource.Text.substr(Begin, End - Begin);
    // Marks are rebased to the line's start: a mark at [7, 8) in a line cut from 6 becomes [1, 2).
    for (const TSpan& Mark : FSource.Marked)
      if (Mark.Begin >= Begin && Mark.End <= End)
        Line.Marked.push_back({Mark.Begin - Begin, Mark.End - Begin});
    Line.Width = FWidthOf(Line.Text);
    FLines.push_back(std::move(Line));
  }

  std::vector<TLine> Take() { return std::move(FLines); }

 private:
  const TUnmarked& FSource; // not owned; outlives the cutter
  const TWidthOf& FWidthOf; // not owned; outlives the cutter
  std::vector<TLine> FLines;
};

// Breaks [Begin, End), which holds no line break, at blanks so that each line fits the width.
void WrapParagraph(const std::string& Text, std::size_t Begin, std::size_t End,
                   std::int32_t WrapWidth, const TWidthOf& WidthOf, TLineCutter& Lines) {
  // The first line starts at the paragraph's start, not at its first word, so leading blanks are
  // kept and count towards the width.
  std::size_t LineBegin = Begin;
  std::size_t LineEnd = Begin; // after the line's last word so far
  bool HasWord = false;
  std::size_t At = Begin;
  while (At < End) {
    const std::size_t WordBegin = Text.find_first_not_of(' ', At);
    if (WordBegin == std::string::npos || WordBegin >= End)
      break;
    const std::size_t WordEnd = std::min(Text.find(' ', WordBegin), End);
    const auto Fits = [&] {
      // Measures the line as a whole, blanks included, instead of adding up word widths, which
      // need not give the same sum in every font.
      return WidthOf(std::string_view(Text).substr(LineBegin, WordEnd - LineBegin)) <= WrapWidth;
    };
    // Without `HasWord`, a first word that is too wide would cut an empty line before itself. With
    // 10 pixels a character and a width of 50, "ab cd ef" fits up to "ab cd" (50), then "ef" would
    // make 80, so the line is cut and the next begins at "ef".
    if (HasWord && !Fits()) {
      Lines.Cut(LineBegin, LineEnd);
      LineBegin = WordBegin;
    }
    LineEnd = WordEnd;
    HasWord = true;
    At = WordEnd;
  }
  // Blanks that end the paragraph stay on its last line, as they do on a line that never wraps.
  Lines.Cut(LineBegin, End);
}

} // namespace

std::vector<TLine> Break(std::string_view Text, const TTextLayout& Layout, std::int32_t WrapWidth,
                         const TWidthOf& WidthOf) {
  const TUnmarked Source = TakeOutPrefix(Text, Layout.Prefix);
  // The cutter refers to `Source`, which must therefore stay alive until Take.
  TLineCutter Lines(Source, WidthOf);
  if (Layout.Wrap == TTextWrap::SingleLine) {
    Lines.Cut(0, Source.Text.size());
    return Lines.Take();
  }
  const std::string& All = Source.Text;
  std::size_t Begin = 0;
  // The body runs once even for an empty text, which gives its one empty line. For "a\n" the next
  // start equals the size, so no further line follows.
  do {
    const std::size_t Newline = std::min(All.find('\n', Begin), All.size());
    // The first test keeps the look back at '\r' inside this paragraph, and off index -1 when the
    // text starts with a newline.
    const std::size_t End = Newline > Begin && All[Newline - 1] == '\r' ? Newline - 1 : Newline;
    WrapParagraph(All, Begin, End, WrapWidth, WidthOf, Lines);
    Begin = Newline + 1;
  } while (Begin < All.size());
  return Lines.Take();
}

TPoint BlockSize(const std::vector<TLine>& Lines, std::int32_t LineHeight) {
  std::int32_t Widest = 0;
  for (const TLine& Line : Lines)
    Widest = std::max(Widest, Line.Width);
  return {Widest, static_cast<std::int32_t>(Lines.size()) * LineHeight};
}

std::vector<TPoint> Place(const std::vector<TLine>& Lines, const TRect& Bounds,
                          std::int32_t LineHeight, const TTextLayout& Layout) {
  std::int32_t Top = Bounds.Top;
  // Wrapped lines ignore the vertical alignment.
  if (Layout.Wrap == TTextWrap::SingleLine) {
    switch (Layout.Vert) {
    case TVertAlign::Top:
      break;
    case TVertAlign::Center:
      Top = Bounds.Top + (Bounds.Height() - LineHeight) / 2;
      break;
    case TVertAlign::Bottom:
      Top = Bounds.Bottom - LineHeight;
      break;
    }
  }
  std::vector<TPoint> Corners;
  for (const TLine& Line : Lines) {
    std::int32_t Left = Bounds.Left;
    switch (Layout.Horz) {
    case THorzAlign::Left:
      break;
    case THorzAlign::Center:
      Left = Bounds.Left + (Bounds.Width() - Line.Width) / 2;
      break;
    case THorzAlign::Right:
      Left = Bounds.Right - Line.Width;
      break;
    }
    Corners.push_back({Left, Top});
    Top += LineHeight;
  }
  return Corners;
}

} // namespace TextLines
