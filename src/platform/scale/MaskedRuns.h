#pragma once
// A masked picture as rectangles of one colour, for a surface that draws it at a scale: the
// picture and its mask of one size (each made at the scale by PictureScaler.h), a pixel drawn
// where the mask is darker than half (an averaged mask is grey along its edges).

#include "platform/Geometry.h"
#include "platform/Surface.h"
#include "platform/scale/PictureScaler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Calls `Fill(Run, Color)` for each run of one colour in a row, `Run` placed at `At`.
template <typename TFill>
void ForEachMaskedRun(TPoint At, const TPixelsView& Pixels, const TPixelsView& Mask, TFill Fill) {
  const auto Index = [&Pixels](std::int32_t X, std::int32_t Y) {
    return static_cast<std::size_t>(Y) * static_cast<std::size_t>(Pixels.Width) +
           static_cast<std::size_t>(X);
  };
  const auto Shown = [&](std::int32_t X, std::int32_t Y) {
    return (Mask.Data[Index(X, Y)] >> 8 & 0xFF) < 0x80;
  };
  for (std::int32_t Y = 0; Y < Pixels.Height; ++Y)
    for (std::int32_t X = 0; X < Pixels.Width;) {
      if (!Shown(X, Y)) {
        ++X;
        continue;
      }
      const std::uint32_t Color = Pixels.Data[Index(X, Y)];
      std::int32_t End = X + 1;
      while (End < Pixels.Width && Shown(End, Y) && Pixels.Data[Index(End, Y)] == Color)
        ++End;
      Fill(TRect{At.X + X, At.Y + Y, At.X + End, At.Y + Y + 1}, UnpackPixel(Color));
      X = End;
    }
}

// The same for a masked picture drawn into `Place` (device pixels), both made at its size by
// `Pictures`.
template <typename TFill>
void ForEachMaskedRunIn(const TRect& Place, const TPixelsView& Pixels, const TPixelsView& Mask,
                        TPictureScaler& Pictures, TFill Fill) {
  const TPoint Size{Place.Width(), Place.Height()};
  // Each view of the scaler lasts until its next call: the mask is kept apart first.
  const TPixelsView MaskAtScale = Pictures.At(Mask, Size);
  if (MaskAtScale.Data == nullptr)
    return;
  const std::vector<std::uint32_t> Kept(MaskAtScale.Data,
                                        MaskAtScale.Data + static_cast<std::size_t>(Size.X) *
                                                               static_cast<std::size_t>(Size.Y));
  const TPixelsView Shown = Pictures.At(Pixels, Size);
  if (Shown.Data != nullptr)
    ForEachMaskedRun({Place.Left, Place.Top}, Shown, {Size.X, Size.Y, Kept.data()}, Fill);
}
