// Text through Xft: TextLines lays out the lines with the font's advance widths, and each line
// is drawn at its baseline, with the accelerator characters and underline fonts underlined by a
// filled rectangle at the font's underline. Where fontconfig has no font, the same in the core
// font, its characters those of the Basic Multilingual Plane (others show as the font's default).
// Leaves out tabs, which the program never draws.

#include "platform/linux/XftText.h"

#include "platform/emulation/TextLines.h"
#include "platform/linux/XftFonts.h"

#include <vector>

// Defined here so that XftText.h need not include XftFonts.h.
struct TXftText::TFonts {
  TFonts(Display* Connection, int ScreenNumber) : Cache(Connection, ScreenNumber) {}
  TXftFonts Cache;
};

namespace {

// UTF-8 as the core font's 16-bit characters; a broken sequence is its bytes, each alone.
std::vector<XChar2b> Ucs2Of(std::string_view Text) {
  std::vector<XChar2b> Characters;
  for (std::size_t At = 0; At < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    // The lead byte tells the length. ASCII and a stray continuation byte (0x80 to 0xBF) both
    // count as one byte.
    const std::size_t Length = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9, 0xC3 gives 3, and 3 << 6 | 0x29 is 0xE9.
    std::uint32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
    std::size_t Taken = 1;
    while (Taken < Length && At + Taken < Text.size() &&
           (static_cast<unsigned char>(Text[At + Taken]) & 0xC0) == 0x80)
      Code = (Code << 6) | (static_cast<unsigned char>(Text[At + Taken++]) & 0x3F);
    // The sequence was cut short by the end of the text or by a byte that continues nothing. Only
    // the lead is consumed, so decoding resumes at the very next byte and the loop still advances.
    if (Taken < Length) {
      Code = Lead;
      Taken = 1;
    }
    // A 16-bit character cannot hold the code: F0 9F 98 80 is 0x1F600 and becomes one replacement
    // character, with all four bytes consumed.
    if (Code > 0xFFFF)
      Code = 0xFFFD;
    Characters.push_back({static_cast<unsigned char>(Code >> 8), static_cast<unsigned char>(Code)});
    At += Taken;
  }
  return Characters;
}

TextLines::TWidthOf WidthIn(Display* Connection, const TXftFace& Face) {
  // The face is captured by value, so the function does not depend on the caller's copy; the fonts
  // it points to must stay open in the cache. One of the two must be non-null, which Measure and
  // Draw check first.
  return [Connection, Face](std::string_view Text) -> std::int32_t {
    if (Text.empty())
      return 0;
    if (Face.Font == nullptr) {
      const std::vector<XChar2b> Characters = Ucs2Of(Text);
      return XTextWidth16(Face.Core, Characters.data(), static_cast<int>(Characters.size()));
    }
    XGlyphInfo Extents{};
    XftTextExtentsUtf8(Connection, Face.Font, reinterpret_cast<const FcChar8*>(Text.data()),
                       static_cast<int>(Text.size()), &Extents);
    return Extents.xOff; // the advance, as Windows measures text
  };
}

std::int32_t AscentOf(const TXftFace& Face) {
  return Face.Font != nullptr ? Face.Font->ascent : Face.Core->ascent;
}

std::int32_t LineHeightOf(const TXftFace& Face) {
  return Face.Font != nullptr ? Face.Font->ascent + Face.Font->descent
                              : Face.Core->ascent + Face.Core->descent;
}

} // namespace

TXftText::TXftText(Display* Connection, int ScreenNumber)
    : FFonts(std::make_unique<TFonts>(Connection, ScreenNumber)) {}

// Defaulted here, where TFonts is complete, because the unique_ptr has to delete it.
TXftText::~TXftText() = default;

TPoint TXftText::Measure(std::string_view Text, const TFontSpec& Wanted, const TTextLayout& Layout,
                         std::int32_t WrapWidth) {
  const TXftFace Face = FFonts->Cache.FaceOf(Wanted);
  if (Face.Font == nullptr && Face.Core == nullptr)
    return {};
  const auto Lines =
      TextLines::Break(Text, Layout, WrapWidth, WidthIn(FFonts->Cache.Connection(), Face));
  return TextLines::BlockSize(Lines, LineHeightOf(Face));
}

void TXftText::Draw(const TTextTarget& Target, const TRect& Bounds, std::string_view Text,
                    const TFontSpec& Wanted, const TTextLayout& Layout) {
  const TXftFace Face = FFonts->Cache.FaceOf(Wanted);
  // The core font can be drawn only with a graphics context, so a target without one draws nothing
  // when there is no Xft font.
  if (Face.Font == nullptr && (Face.Core == nullptr || Target.Core == nullptr))
    return;
  Display* Connection = FFonts->Cache.Connection();
  const TextLines::TWidthOf WidthOf = WidthIn(Connection, Face);
  const XftColor& Color = FFonts->Cache.ColorOf(Wanted.Color);
  const Drawable Buffer = XftDrawDrawable(Target.Xft);
  if (Face.Font == nullptr) {
    // These settings stay in the caller's graphics context after the call. They serve both the
    // characters and the underline rectangles below.
    XSetFont(Connection, Target.Core, Face.Core->fid);
    XSetForeground(Connection, Target.Core, Target.CorePixel);
  }
  // Measure breaks lines with the same function and the same widths, so a text drawn at the width
  // it was measured for wraps at the same places.
  const auto Lines = TextLines::Break(Text, Layout, Bounds.Width(), WidthOf);
  const auto Corners = TextLines::Place(Lines, Bounds, LineHeightOf(Face), Layout);
  for (std::size_t At = 0; At < Lines.size(); ++At) {
    const TextLines::TLine& Line = Lines[At];
    // The corner is the line's top, while both drawing calls want the baseline: a top of 10 and an
    // ascent of 12 give 22, and an underline offset of 2 then starts at 24.
    const std::int32_t Baseline = Corners[At].Y + AscentOf(Face);
    if (Face.Font != nullptr) {
      XftDrawStringUtf8(Target.Xft, &Color, Face.Font, Corners[At].X, Baseline,
                        reinterpret_cast<const FcChar8*>(Line.Text.data()),
                        static_cast<int>(Line.Text.size()));
    } else {
      const std::vector<XChar2b> Characters = Ucs2Of(Line.Text);
      XDrawString16(Connection, Buffer, Target.Core, Corners[At].X, Baseline, Characters.data(),
                    static_cast<int>(Characters.size()));
    }
    // Takes distances from the line's left edge. An empty or reversed span must return early,
    // since a negative width would turn into a huge unsigned one.
    const auto Underline = [&](std::int32_t From, std::int32_t To) {
      if (To <= From)
        return;
      const std::int32_t Left = Corners[At].X + From, Top = Baseline + Face.UnderlineOffset;
      const auto Width = static_cast<unsigned>(To - From);
      const auto Height = static_cast<unsigned>(Face.UnderlineHeight);
      if (Face.Font != nullptr)
        XftDrawRect(Target.Xft, &Color, Left, Top, Width, Height);
      else
        XFillRectangle(Connection, Buffer, Target.Core, Left, Top, Width, Height);
    };
    if (Wanted.Underline)
      Underline(0, Line.Width);
    // Begin and End are byte offsets into the line. Both edges are measured from the line's start:
    // with characters 8 pixels wide, a mark from byte 2 to 3 runs from 16 to 24.
    for (const TextLines::TSpan& Mark : Line.Marked) {
      const std::string_view Before = std::string_view(Line.Text).substr(0, Mark.Begin);
      const std::string_view Through = std::string_view(Line.Text).substr(0, Mark.End);
      Underline(WidthOf(Before), WidthOf(Through));
    }
  }
}
