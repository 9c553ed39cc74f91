#pragma once
// A window's surface over a display's canvas: the drawing the program asks for, with the
// system's controls in the classic look (ClassicLook.h) drawn pixel by pixel on the canvas.
// Implements: the surface's reach (the part being painted, or the whole client area) and the
// clip within it, and each drawing shown at once on a canvas that draws outside a paint.
// Leaves out: the drawing itself, which is the canvas's.

#include "platform/Surface.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/Display.h"

#include <memory>

class TEmulatedSurface : public TSurface, private TPixelTarget {
 public:
  // `Canvas` is owned; `Reach` (client pixels) limits every drawing.
  TEmulatedSurface(std::unique_ptr<TDisplayCanvas> Canvas, const TRect& Reach);

  void SetClip(const TRect& Clip) override;
  void FillRect(const TRect& Rect, TColor Color) override;
  void DrawPixels(TPoint At, const TPixelsView& Pixels) override;
  void DrawPushButton(const TRect& Bounds, const TButtonLook& Look) override;
  void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) override;
  // Windows draws the dots by inverting, which leaves a text under them as it was; they go
  // straight into the pixels here.
  void DrawFocusRect(const TRect& Rect) override;
  void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                  const TTextLayout& Layout) override;

 private:
  void Fill(const TRect& Rect, TColor Color);
  // The classic look's dots (TPixelTarget; its rectangles come through FillRect, which serves
  // both bases), shown by the public call that drew them.
  void SetPixel(TPoint At, TColor Color) override;

  std::unique_ptr<TDisplayCanvas> FCanvas;
  TRect FReach;
  TRect FClip;
};
