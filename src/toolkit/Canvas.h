#pragma once
// A control's view of a drawing surface: its own coordinates, with its top-left corner at 0, 0,
// clipped to its rectangle.

#include "platform/Surface.h"

#include <string_view>

class TCanvas {
 public:
  // `Origin` and `Clip` are in the surface's coordinates.
  TCanvas(TSurface& Surface, TPoint Origin, const TRect& Clip);
  void FillRect(const TRect& Rect, TColor Color);
  void TextRect(const TRect& Rect, std::string_view Text, const TFontSpec& Font,
                const TTextLayout& Layout);

 private:
  TRect ToSurface(const TRect& Rect) const { return Rect.Offset(FOrigin.X, FOrigin.Y); }
  TSurface& FSurface;
  TPoint FOrigin;
};
