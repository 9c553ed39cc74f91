#pragma once
// A control's view of a drawing surface: its own coordinates, with its top-left corner at 0, 0,
// clipped to its rectangle.

#include "platform/Surface.h"

#include <memory>
#include <string_view>

class TBitmap;

class TCanvas {
 public:
  // On a surface that someone else owns, such as the one of a paint. `Origin` and `Clip` are in
  // the surface's coordinates.
  TCanvas(TSurface& Surface, TPoint Origin, const TRect& Clip);
  // On a surface of its own, such as a window's screen pixels, given back when the canvas ends.
  TCanvas(std::unique_ptr<TSurface> Surface, TPoint Origin, const TRect& Clip);

  void FillRect(const TRect& Rect, TColor Color);
  void TextRect(const TRect& Rect, std::string_view Text, const TFontSpec& Font,
                const TTextLayout& Layout);
  // Draws the bitmap opaquely: every pixel replaces what is there.
  void Draw(std::int32_t X, std::int32_t Y, const TBitmap& Bitmap);
  // Draws the bitmap but where `Mask` is white.
  void DrawMasked(std::int32_t X, std::int32_t Y, const TBitmap& Bitmap, const TBitmap& Mask);
  // The system's own looks.
  void DrawPushButton(const TRect& Rect, const TButtonLook& Look);
  void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look);
  void DrawFocusRect(const TRect& Rect);

 private:
  TRect ToSurface(const TRect& Rect) const { return Rect.Offset(FOrigin.X, FOrigin.Y); }

  std::unique_ptr<TSurface> FOwned;
  TSurface* FSurface; // FOwned, or the one borrowed
  TPoint FOrigin;
};
