#include "toolkit/Canvas.h"

TCanvas::TCanvas(TSurface& Surface, TPoint Origin, const TRect& Clip)
    : FSurface(Surface), FOrigin(Origin) {
  FSurface.SetClip(Clip);
}

void TCanvas::FillRect(const TRect& Rect, TColor Color) {
  FSurface.FillRect(ToSurface(Rect), Color);
}

void TCanvas::TextRect(const TRect& Rect, std::string_view Text, const TFontSpec& Font,
                       const TTextLayout& Layout) {
  FSurface.DrawTextIn(ToSurface(Rect), Text, Font, Layout);
}
