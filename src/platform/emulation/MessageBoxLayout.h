#pragma once
// Where a message box puts its parts, as the classic Windows box does: the icon at the top left,
// the text beside it (word-wrapped, no wider than keeps the box within about two thirds of the
// work area, centred on the icon when shorter), the buttons in a row centred under them, and the
// box itself centred on its owner, or on the work area without one, and kept inside the work
// area.
// Leaves out: a text taller than the work area, which makes a box taller than it (its top kept
// in view), and right-to-left layouts.

#include "platform/WindowSystem.h"
#include "platform/emulation/MessageBoxStyle.h"

#include <string_view>
#include <vector>

namespace MessageBoxLayout {

inline constexpr std::int32_t Margin = 10;
inline constexpr std::int32_t ButtonWidth = 75;
inline constexpr std::int32_t ButtonHeight = 23;
inline constexpr std::int32_t ButtonGap = 6;

// The system's message font, and its caption font.
TFontSpec TextFont();
TFontSpec CaptionFont();
inline constexpr TTextLayout TextLayout{THorzAlign::Left, TVertAlign::Top, TTextWrap::WordWrap,
                                        TPrefix::None};

} // namespace MessageBoxLayout

// Client coordinates.
struct TMessageBoxLayout {
  TPoint ClientSize;
  TRect Icon; // empty without an icon
  TRect Text;
  std::vector<TRect> Buttons; // one for each of the style's buttons, in order
};

// `Frame` is the box's window: its frame and caption count against the work area's width.
TMessageBoxLayout LayOutMessageBox(TWindowSystem& Windows, const TWindowOptions& Frame,
                                   const TMessageBoxStyle& Style, std::string_view Text);

// The box's outer bounds: of `OuterSize`, centred on `Around` and moved into `WorkArea` (its
// top-left corner kept inside when it is the larger).
TRect PlaceMessageBox(TPoint OuterSize, const TRect& Around, const TRect& WorkArea);
