#include "toolkit/ImageList.h"

#include "toolkit/Exception.h"

#include <utility>

namespace {

// White in the mask marks a transparent pixel: one bit a pixel, row by row.
std::vector<std::uint8_t> TransparentBits(const TBitmap& Mask) {
  const std::size_t Pixels =
      static_cast<std::size_t>(Mask.Width()) * static_cast<std::size_t>(Mask.Height());
  std::vector<std::uint8_t> Bits((Pixels + 7) / 8, 0);
  std::size_t At = 0;
  for (std::int32_t Y = 0; Y < Mask.Height(); ++Y)
    for (std::int32_t X = 0; X < Mask.Width(); ++X, ++At)
      if (Mask.Pixel(X, Y) == Colors::White)
        Bits[At / 8] = static_cast<std::uint8_t>(Bits[At / 8] | 1u << At % 8);
  return Bits;
}

bool BitSet(const std::vector<std::uint8_t>& Bits, std::size_t At) {
  return (Bits[At / 8] >> At % 8 & 1) != 0;
}

} // namespace

void TImageList::SetImages(std::int32_t Width, std::int32_t Height, TBitmap Images,
                           const TBitmap& Mask) {
  if (Width <= 0 || Height <= 0 || Images.Width() % Width != 0 || Images.Height() != Height ||
      Mask.Width() != Images.Width() || Mask.Height() != Images.Height())
    throw Exception("Invalid image size");
  FWidth = Width;
  FHeight = Height;
  FImages = std::move(Images);
  FTransparent = TransparentBits(Mask);
  FDoubleImages = {};
  FDoubleTransparent.clear();
}

void TImageList::SetDoubleImages(TBitmap Images, const TBitmap& Mask) {
  if (FWidth <= 0 || Images.Width() != 2 * FImages.Width() ||
      Images.Height() != 2 * FImages.Height() || Mask.Width() != Images.Width() ||
      Mask.Height() != Images.Height())
    throw Exception("Invalid image size");
  FDoubleImages = std::move(Images);
  FDoubleTransparent = TransparentBits(Mask);
}

bool TImageList::IsTransparent(std::int32_t Index, std::int32_t X, std::int32_t Y) const {
  return BitSet(FTransparent,
                static_cast<std::size_t>(Y) * static_cast<std::size_t>(FImages.Width()) +
                    static_cast<std::size_t>(Index * FWidth + X));
}

void TImageList::CopyDouble(std::int32_t Index, std::vector<std::uint32_t>& Target) const {
  const std::int32_t Width = 2 * FWidth, Height = 2 * FHeight;
  const TPixelsView Images = FDoubleImages.View();
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X) {
      const std::size_t From =
          static_cast<std::size_t>(Y) * static_cast<std::size_t>(Images.Width) +
          static_cast<std::size_t>(Index * Width + X);
      std::uint32_t& To = Target[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                                 static_cast<std::size_t>(X)];
      if (!BitSet(FDoubleTransparent, From))
        To = Images.Data[From];
      else if (FBkColor)
        To = PackPixel(*FBkColor);
    }
}

void TImageList::GetBitmap(std::int32_t Index, TBitmap& Target) const {
  if (Index < 0 || Index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
  if (Target.Width() != FWidth || Target.Height() != FHeight)
    Target.SetSize(FWidth, FHeight);
  // The 2× copy starts from what the target showed, before its pixels change.
  std::vector<std::uint32_t> Double;
  if (FDoubleImages.Width() > 0) {
    const TPixelsView Under = Target.View();
    Double.resize(4 * static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
    for (std::int32_t Y = 0; Y < 2 * FHeight; ++Y)
      for (std::int32_t X = 0; X < 2 * FWidth; ++X) {
        const std::size_t At = static_cast<std::size_t>(Y) * static_cast<std::size_t>(2 * FWidth) +
                               static_cast<std::size_t>(X);
        Double[At] =
            Under.Double != nullptr
                ? Under.Double[At]
                : Under.Data[static_cast<std::size_t>(Y / 2) * static_cast<std::size_t>(FWidth) +
                             static_cast<std::size_t>(X / 2)];
      }
  }
  for (std::int32_t Y = 0; Y < FHeight; ++Y)
    for (std::int32_t X = 0; X < FWidth; ++X) {
      if (!IsTransparent(Index, X, Y))
        Target.SetPixel(X, Y, FImages.Pixel(Index * FWidth + X, Y));
      else if (FBkColor)
        Target.SetPixel(X, Y, *FBkColor);
    }
  if (FDoubleImages.Width() > 0) {
    CopyDouble(Index, Double);
    Target.SetDouble(std::move(Double));
  }
}
