#pragma once
// How a text is laid out in lines, for the backends that draw text themselves: the accelerator
// prefix taken out, the text broken into lines at explicit breaks and, when it wraps, at blanks
// within the width, and each line placed in its bounds, with the rules of Windows' DrawText
// that the program relies on. Widths come from the caller's font.

#include "platform/Geometry.h"
#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TextLines {

// The width in pixels of a piece of text (UTF-8) drawn on one line.
using TWidthOf = std::function<std::int32_t(std::string_view)>;

// Bytes [Begin, End) of a line's text.
struct TSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
  friend bool operator==(const TSpan&, const TSpan&) = default;
};

struct TLine {
  std::string Text;          // as drawn: no "&" of the prefix, no line break
  std::vector<TSpan> Marked; // the accelerator characters, drawn underlined
  std::int32_t Width = 0;    // of the whole text
};

// The lines of `Text`, never none (an empty text is one empty line):
// - With TPrefix::Accelerator, "&&" is one "&", "&x" marks the character x (all its UTF-8
//   bytes), and an "&" at the very end is dropped.
// - One line with TTextWrap::SingleLine, breaks and all. With TTextWrap::WordWrap, "\n" and
//   "\r\n" end a line (a break at the very end starts no further line), and a line breaks at the
//   blanks before the first word that would take it past `WrapWidth`; those blanks are dropped.
//   A word wider than `WrapWidth` stays whole on a line of its own.
std::vector<TLine> Break(std::string_view Text, const TTextLayout& Layout, std::int32_t WrapWidth,
                         const TWidthOf& WidthOf);

// Width × height of the block of lines, each `LineHeight` high: what DrawText's DT_CALCRECT
// gives.
TPoint BlockSize(const std::vector<TLine>& Lines, std::int32_t LineHeight);

// The top-left corner of each line's text within `Bounds`: left, centred or right on its own
// width; one line placed at the top, the middle or the bottom of the bounds, wrapped lines always
// from the top.
std::vector<TPoint> Place(const std::vector<TLine>& Lines, const TRect& Bounds,
                          std::int32_t LineHeight, const TTextLayout& Layout);

} // namespace TextLines
