/*
 * Cuts single images out of one wide strip. SetImages checks the strip and packs its mask into
 * bits; GetBitmap then copies image Index pixel by pixel, asking IsTransparent about each.
 */
#include "toolkit/ImageList.h"

#include "toolkit/Exception.h"

void TImageList::SetImages(std::int32_t Width, std::int32_t Height, TBitmap Images,
                           const TBitmap& Mask) {
  // A refused strip leaves the list as it was.
  if (Width <= 0 || Height <= 0 || Images.Width() % Width != 0 || Images.Height() != Height ||
      Mask.Width() != Images.Width() || Mask.Height() != Images.Height())
    throw Exception("Invalid image size");
  FWidth = Width;
  FHeight = Height;
  FImages = std::move(Images);
  const std::size_t Pixels =
      static_cast<std::size_t>(Mask.Width()) * static_cast<std::size_t>(Height);
  // Rounded up to whole bytes: 10 pixels take 2.
  FTransparent.assign((Pixels + 7) / 8, 0);
  std::size_t At = 0;
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Mask.Width(); ++X, ++At)
      if (Mask.Pixel(X, Y) == Colors::White)
        FTransparent[At / 8] = static_cast<std::uint8_t>(FTransparent[At / 8] | 1u << At % 8);
}

bool TImageList::IsTransparent(std::int32_t Index, std::int32_t X, std::int32_t Y) const {
  // Rows span the whole strip. With three images 16 wide, pixel 2, 1 of image 1 is bit 48 + 18 =
  // 66: byte 8, bit 2.
  const std::size_t At = static_cast<std::size_t>(Y) * static_cast<std::size_t>(FImages.Width()) +
                         static_cast<std::size_t>(Index * FWidth + X);
  return (FTransparent[At / 8] >> At % 8 & 1) != 0;
}

void TImageList::GetBitmap(std::int32_t Index, TBitmap& Target) const {
  if (Index < 0 || Index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
  // A target of the right size is not resized, so its pixels can show through.
  if (Target.Width() != FWidth || Target.Height() != FHeight)
    Target.SetSize(FWidth, FHeight);
  for (std::int32_t Y = 0; Y < FHeight; ++Y)
    for (std::int32_t X = 0; X < FWidth; ++X) {
      if (!IsTransparent(Index, X, Y))
        Target.SetPixel(X, Y, FImages.Pixel(Index * FWidth + X, Y));
      else if (FBkColor)
        Target.SetPixel(X, Y, *FBkColor);
    }
}
