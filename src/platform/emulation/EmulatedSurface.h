#pragma once
// A window's surface over a display's canvas: the drawing the program asks for, in 96-DPI units,
// drawn in device pixels at the window's scale (DpiScale.h), with the system's controls in the
// classic look (ClassicLook.h) drawn pixel by pixel on the canvas.
// Implements: the surface's reach (the part being painted, or the whole client area) and the
// clip within it; rectangles by their scaled edges; the classic look's dots as the device pixels
// of their unit; pictures, masked ones too, at the scaled size of their rectangle, in the copy
// that fits (PictureScaler.h); texts in the scaled rectangle with the font at the scaled height, never
// scaled as pictures; each drawing shown at once on a canvas that draws outside a paint. At 96
// DPI every call reaches the canvas as it came.
// Leaves out: the drawing itself, which is the canvas's; the classic look's lines drawn thin at
// a scale (they are as thick as a unit).

#include "platform/Surface.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/Display.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/PictureScaler.h"

#include <memory>

class TEmulatedSurface : public TSurface, private TPixelTarget {
 public:
  // `Canvas` is owned; `Reach` (client units) limits every drawing; `Pictures` outlives this.
  TEmulatedSurface(std::unique_ptr<TDisplayCanvas> Canvas, const TRect& Reach, TDpiScale Scale,
                   TPictureScaler& Pictures);

  void SetClip(const TRect& Clip) override;
  void FillRect(const TRect& Rect, TColor Color) override;
  void DrawPixels(TPoint At, const TPixelsView& Pixels) override;
  void DrawMaskedPixels(TPoint At, const TPixelsView& Pixels, const TPixelsView& Mask) override;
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
  TDpiScale FScale;
  TPictureScaler& FPictures;
};
