/*
 * Shifts each drawing call from the control's coordinates by FOrigin and passes it to the surface,
 * whose clip, set once in the constructor, bounds what is drawn.
 */
#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

TCanvas::TCanvas(TSurface& Surface, TPoint Origin, const TRect& Clip)
    : FSurface(&Surface), FOrigin(Origin) {
  FSurface->SetClip(Clip);
}

// FOwned is declared before FSurface and so is filled first; the pointer must come from it, as the
// parameter is empty after the move.
TCanvas::TCanvas(std::unique_ptr<TSurface> Surface, TPoint Origin, const TRect& Clip)
    : FOwned(std::move(Surface)), FSurface(FOwned.get()), FOrigin(Origin) {
  FSurface->SetClip(Clip);
}

void TCanvas::FillRect(const TRect& Rect, TColor Color) {
  FSurface->FillRect(ToSurface(Rect), Color);
}

void TCanvas::TextRect(const TRect& Rect, std::string_view Text, const TFontSpec& Font,
                       const TTextLayout& Layout) {
  FSurface->DrawTextIn(ToSurface(Rect), Text, Font, Layout);
}

void TCanvas::Draw(std::int32_t X, std::int32_t Y, const TBitmap& Bitmap) {
  // Only the corner is shifted; the size comes from the bitmap's view.
  FSurface->DrawPixels({FOrigin.X + X, FOrigin.Y + Y}, Bitmap.View());
}

void TCanvas::DrawMasked(std::int32_t X, std::int32_t Y, const TBitmap& Bitmap,
                         const TBitmap& Mask) {
  FSurface->DrawMaskedPixels({FOrigin.X + X, FOrigin.Y + Y}, Bitmap.View(), Mask.View());
}

void TCanvas::DrawPushButton(const TRect& Rect, const TButtonLook& Look) {
  FSurface->DrawPushButton(ToSurface(Rect), Look);
}

void TCanvas::DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) {
  FSurface->DrawCheckBox(ToSurface(Box), Checked, Look);
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  FSurface->DrawFocusRect(ToSurface(Rect));
}
