// Text through Xft: TextLines lays out the lines with the font's advance widths, and each line
// is drawn at its baseline, with the accelerator characters and underline fonts underlined by a
// filled rectangle at the font's underline. Leaves out tabs, which the program never draws.

#include "platform/linux/XftText.h"

#include "platform/TextLines.h"
#include "platform/linux/XftFonts.h"

struct TXftText::TFonts {
  TFonts(Display* Connection, int ScreenNumber) : Cache(Connection, ScreenNumber) {}
  TXftFonts Cache;
};

namespace {

TextLines::TWidthOf WidthIn(Display* Connection, XftFont* Face) {
  return [Connection, Face](std::string_view Text) -> std::int32_t {
    if (Text.empty())
      return 0;
    XGlyphInfo Extents{};
    XftTextExtentsUtf8(Connection, Face, reinterpret_cast<const FcChar8*>(Text.data()),
                       static_cast<int>(Text.size()), &Extents);
    return Extents.xOff; // the advance, as Windows measures text
  };
}

std::int32_t LineHeightOf(const XftFont* Face) {
  return Face->ascent + Face->descent;
}

} // namespace

TXftText::TXftText(Display* Connection, int ScreenNumber)
    : FFonts(std::make_unique<TFonts>(Connection, ScreenNumber)) {}

TXftText::~TXftText() = default;

TPoint TXftText::Measure(std::string_view Text, const TFontSpec& Wanted, const TTextLayout& Layout,
                         std::int32_t WrapWidth) {
  const TXftFace Face = FFonts->Cache.FaceOf(Wanted);
  if (Face.Font == nullptr)
    return {};
  const auto Lines =
      TextLines::Break(Text, Layout, WrapWidth, WidthIn(FFonts->Cache.Connection(), Face.Font));
  return TextLines::BlockSize(Lines, LineHeightOf(Face.Font));
}

void TXftText::Draw(XftDraw* Target, const TRect& Bounds, std::string_view Text,
                    const TFontSpec& Wanted, const TTextLayout& Layout) {
  const TXftFace Face = FFonts->Cache.FaceOf(Wanted);
  if (Face.Font == nullptr)
    return;
  const TextLines::TWidthOf WidthOf = WidthIn(FFonts->Cache.Connection(), Face.Font);
  const XftColor& Color = FFonts->Cache.ColorOf(Wanted.Color);
  const auto Lines = TextLines::Break(Text, Layout, Bounds.Width(), WidthOf);
  const auto Corners = TextLines::Place(Lines, Bounds, LineHeightOf(Face.Font), Layout);
  for (std::size_t At = 0; At < Lines.size(); ++At) {
    const TextLines::TLine& Line = Lines[At];
    const std::int32_t Baseline = Corners[At].Y + Face.Font->ascent;
    XftDrawStringUtf8(Target, &Color, Face.Font, Corners[At].X, Baseline,
                      reinterpret_cast<const FcChar8*>(Line.Text.data()),
                      static_cast<int>(Line.Text.size()));
    const auto Underline = [&](std::int32_t From, std::int32_t To) {
      if (To > From)
        XftDrawRect(Target, &Color, Corners[At].X + From, Baseline + Face.UnderlineOffset,
                    static_cast<unsigned>(To - From), static_cast<unsigned>(Face.UnderlineHeight));
    };
    if (Wanted.Underline)
      Underline(0, Line.Width);
    for (const TextLines::TSpan& Mark : Line.Marked) {
      const std::string_view Before = std::string_view(Line.Text).substr(0, Mark.Begin);
      const std::string_view Through = std::string_view(Line.Text).substr(0, Mark.End);
      Underline(WidthOf(Before), WidthOf(Through));
    }
  }
}
