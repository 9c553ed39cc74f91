/*
 * Draws classic push buttons, check boxes and focus rectangles with nothing but FillRect and
 * SetPixel calls on the caller's target. Rectangles are half-open: Right and Bottom lie one past
 * the last pixel. Bevels come from one shared helper, and swapping its two colours turns raised
 * into sunk.
 */
#include "platform/emulation/ClassicLook.h"

namespace ClassicLook {

namespace {

TRect Shrunk(const TRect& Rect) {
  return {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
}

// One-pixel lines: `TopLeft` along the top and left, `BottomRight` along the others.
void Frame(TPixelTarget& Target, const TRect& Rect, TColor TopLeft, TColor BottomRight) {
  Target.FillRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, TopLeft);
  Target.FillRect({Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom}, TopLeft);
  // Drawn after the top and left lines, so the top-right and bottom-left corner pixels end up in
  // BottomRight.
  Target.FillRect({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, BottomRight);
  Target.FillRect({Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom}, BottomRight);
}

} // namespace

TColor SystemColor(TSystemColor Part) {
  switch (Part) {
  case TSystemColor::ButtonFace:
    return ButtonFace;
  case TSystemColor::ButtonShadow:
    return ButtonShadow;
  case TSystemColor::ButtonHighlight:
    return ButtonHighlight;
  case TSystemColor::ButtonText:
  case TSystemColor::WindowText:
    break;
  }
  return Colors::Black;
}

void DrawPushButton(TPixelTarget& Target, const TRect& Bounds, const TButtonLook& Look) {
  TRect Inner = Bounds;
  if (Look.Default) {
    Frame(Target, Inner, Colors::Black, Colors::Black);
    // The ring takes the outermost pixels, so a 75 by 25 button keeps 73 by 23 for face and bevel.
    Inner = Shrunk(Inner);
  }
  // The fill covers the edge pixels too, so it must precede the frame.
  Target.FillRect(Inner, ButtonFace);
  Frame(Target, Inner, Look.Pressed ? ButtonShadow : ButtonHighlight,
        Look.Pressed ? ButtonHighlight : ButtonShadow);
}

void DrawCheckBox(TPixelTarget& Target, const TRect& Box, bool Checked, const TButtonLook& Look) {
  Target.FillRect(Box, Look.Pressed ? ButtonFace : Colors::White);
  Frame(Target, Box, ButtonShadow, ButtonHighlight);
  if (Checked) // a tick of three and five pixels
    for (std::int32_t I = 0; I < 5; ++I) {
      // The short stroke falls through columns 3 to 5, the long one climbs through 5 to 9; they
      // meet at column 5, row 7.
      if (I < 3)
        Target.FillRect(TRect::FromSize(Box.Left + 3 + I, Box.Top + 5 + I, 1, 2), Colors::Black);
      Target.FillRect(TRect::FromSize(Box.Left + 5 + I, Box.Top + 7 - I, 1, 2), Colors::Black);
    }
}

void DrawFocusRect(TPixelTarget& Target, const TRect& Rect) {
  // A width of 5 marks offsets 0, 2 and 4.
  for (std::int32_t X = Rect.Left; X < Rect.Right; X += 2) {
    Target.SetPixel({X, Rect.Top}, Colors::Black);
    Target.SetPixel({X, Rect.Bottom - 1}, Colors::Black);
  }
  for (std::int32_t Y = Rect.Top; Y < Rect.Bottom; Y += 2) {
    Target.SetPixel({Rect.Left, Y}, Colors::Black);
    Target.SetPixel({Rect.Right - 1, Y}, Colors::Black);
  }
}

} // namespace ClassicLook
