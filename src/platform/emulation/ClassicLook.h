#pragma once
// The system's controls in the classic look, drawn pixel by pixel, for the backends that draw
// them themselves: the push button (raised, sunk while pressed, a black ring when Enter presses
// it), the check box (a sunk white square, grey while pressed, a tick when checked), the dotted
// focus rectangle, and the colours these are made of.
// Leaves out: the hot look (the classic controls do not change under the pointer) and the
// controls' text, which the surface draws as any other.

#include "platform/Surface.h"
#include "platform/WindowSystem.h"

// What the classic look draws on. Both calls keep within the target's own clip.
class TPixelTarget {
 public:
  virtual ~TPixelTarget() = default;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  virtual void SetPixel(TPoint At, TColor Color) = 0;
};

namespace ClassicLook {

inline constexpr TColor ButtonFace{212, 208, 200};
inline constexpr TColor ButtonShadow{128, 128, 128};
inline constexpr TColor ButtonHighlight = Colors::White;

TColor SystemColor(TSystemColor Part);

void DrawPushButton(TPixelTarget& Target, const TRect& Bounds, const TButtonLook& Look);
void DrawCheckBox(TPixelTarget& Target, const TRect& Box, bool Checked, const TButtonLook& Look);
// Every other pixel of the rectangle's edge, black.
void DrawFocusRect(TPixelTarget& Target, const TRect& Rect);

} // namespace ClassicLook
