#include "platform/emulation/EmulatedSurface.h"

#include <utility>

TEmulatedSurface::TEmulatedSurface(std::unique_ptr<TDisplayCanvas> Canvas, const TRect& Reach)
    : FCanvas(std::move(Canvas)), FReach(Reach), FClip(Reach) {
  FCanvas->SetClip(FClip);
}

void TEmulatedSurface::SetClip(const TRect& Clip) {
  FClip = Clip.Intersection(FReach);
  FCanvas->SetClip(FClip);
}

void TEmulatedSurface::Fill(const TRect& Rect, TColor Color) {
  const TRect Area = Rect.Intersection(FClip);
  if (!Area.IsEmpty())
    FCanvas->FillRect(Area, Color);
}

void TEmulatedSurface::SetPixel(TPoint At, TColor Color) {
  if (FClip.Contains(At))
    FCanvas->SetPixel(At, Color);
}

void TEmulatedSurface::FillRect(const TRect& Rect, TColor Color) {
  Fill(Rect, Color);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawPixels(TPoint At, const TPixelsView& Pixels) {
  if (TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height).Intersects(FClip))
    FCanvas->DrawPixels(At, Pixels);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawPushButton(const TRect& Bounds, const TButtonLook& Look) {
  ClassicLook::DrawPushButton(*this, Bounds, Look);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) {
  ClassicLook::DrawCheckBox(*this, Box, Checked, Look);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawFocusRect(const TRect& Rect) {
  ClassicLook::DrawFocusRect(*this, Rect);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                                  const TTextLayout& Layout) {
  if (Bounds.Intersects(FClip))
    FCanvas->DrawText(Bounds, Text, Font, Layout);
  FCanvas->Flush();
}
