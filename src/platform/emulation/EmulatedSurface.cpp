/*
 * Turns drawing calls in client units into calls on a canvas in device pixels. Each call is
 * checked against the clip, which lies within the reach, then scaled and passed on. The classic
 * look draws buttons, check boxes and focus dots back through this object's own pixel and
 * rectangle methods, so they are clipped and scaled the same way. The public drawing calls end
 * with a flush, even when the clip left nothing to draw.
 */
#include "platform/emulation/EmulatedSurface.h"

#include "platform/scale/MaskedRuns.h"

#include <utility>

TEmulatedSurface::TEmulatedSurface(std::unique_ptr<TDisplayCanvas> Canvas, const TRect& Reach,
                                   TDpiScale Scale, TPictureScaler& Pictures)
    : FCanvas(std::move(Canvas)), FReach(Reach), FClip(Reach), FScale(Scale), FPictures(Pictures) {
  FCanvas->SetClip(FScale.ToDevice(FClip));
}

void TEmulatedSurface::SetClip(const TRect& Clip) {
  // Cut to the reach and not to the clip before it, so a later call can widen the clip again.
  FClip = Clip.Intersection(FReach);
  FCanvas->SetClip(FScale.ToDevice(FClip));
}

void TEmulatedSurface::Fill(const TRect& Rect, TColor Color) {
  const TRect Area = Rect.Intersection(FClip);
  if (!Area.IsEmpty())
    FCanvas->FillRect(FScale.ToDevice(Area), Color);
}

void TEmulatedSurface::SetPixel(TPoint At, TColor Color) {
  if (!FClip.Contains(At))
    return;
  // A dot stands for a whole unit: at a scale of 2 it fills 2 by 2 device pixels.
  if (FScale.IsUnit())
    FCanvas->SetPixel(At, Color);
  else
    FCanvas->FillRect(FScale.ToDevice(TRect::FromSize(At.X, At.Y, 1, 1)), Color);
}

void TEmulatedSurface::FillRect(const TRect& Rect, TColor Color) {
  Fill(Rect, Color);
  FCanvas->Flush();
}

void TEmulatedSurface::DrawPixels(TPoint At, const TPixelsView& Pixels) {
  const TRect Area = TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height);
  if (Area.Intersects(FClip)) {
    const TRect Device = FScale.ToDevice(Area);
    // The copy is asked for at the scaled rectangle's pixel size, 32 by 32 for a 16 by 16 picture
    // at a scale of 2. It is handed over whole, and the canvas's clip cuts it.
    const TPixelsView Shown = FPictures.At(Pixels, {Device.Width(), Device.Height()});
    if (Shown.Data != nullptr)
      FCanvas->DrawPixels({Device.Left, Device.Top}, Shown);
  }
  FCanvas->Flush();
}

void TEmulatedSurface::DrawMaskedPixels(TPoint At, const TPixelsView& Pixels,
                                        const TPixelsView& Mask) {
  const TRect Area = TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height);
  // The runs come in device pixels already, so they go straight to the canvas; Fill would scale
  // them a second time.
  if (Area.Intersects(FClip))
    ForEachMaskedRunIn(FScale.ToDevice(Area), Pixels, Mask, FPictures,
                       [this](const TRect& Run, TColor Color) { FCanvas->FillRect(Run, Color); });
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
  if (Bounds.Intersects(FClip)) {
    TFontSpec Scaled = Font;
    Scaled.Height = FScale.ToDevice(Font.Height);
    FCanvas->DrawText(FScale.ToDevice(Bounds), Text, Scaled, Layout);
  }
  FCanvas->Flush();
}
