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
  FDouble.reset();
}

void TImageList::SetDoubleImages(TBitmap Images, const TBitmap& Mask) {
  SetDoubleImages([Images = std::move(Images), Mask]() { return std::pair{Images, Mask}; });
  FDouble->MakeNow(); // checked now
}

void TImageList::SetDoubleImages(TDoubleMaker Make) {
  if (FWidth <= 0)
    throw Exception("Invalid image size");
  FDouble = std::make_shared<TDoubleImages>(
      TDoubleImages{2 * FWidth, 2 * FHeight, std::move(Make), {}, {}});
}

void TImageList::TDoubleImages::MakeNow() {
  if (!Make)
    return;
  auto [Made, Mask] = std::exchange(Make, nullptr)();
  if (Made.Width() % Width != 0 || Made.Height() != Height || Mask.Width() != Made.Width() ||
      Mask.Height() != Made.Height())
    throw Exception("Invalid image size");
  Images = std::move(Made);
  Transparent = TransparentBits(Mask);
}

bool TImageList::IsTransparent(std::int32_t Index, std::int32_t X, std::int32_t Y) const {
  return BitSet(FTransparent,
                static_cast<std::size_t>(Y) * static_cast<std::size_t>(FImages.Width()) +
                    static_cast<std::size_t>(Index * FWidth + X));
}

void TImageList::TDoubleImages::CopyInto(std::int32_t Index, std::optional<TColor> BkColor,
                                         std::vector<std::uint32_t>& Target) {
  MakeNow();
  if (Index * Width >= Images.Width())
    throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
  const TPixelsView Strip = Images.View();
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X) {
      const std::size_t From = static_cast<std::size_t>(Y) * static_cast<std::size_t>(Strip.Width) +
                               static_cast<std::size_t>(Index * Width + X);
      std::uint32_t& To = Target[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                                 static_cast<std::size_t>(X)];
      if (!BitSet(Transparent, From))
        To = Strip.Data[From];
      else if (BkColor)
        To = PackPixel(*BkColor);
    }
}

void TImageList::GetBitmap(std::int32_t Index, TBitmap& Target) const {
  if (Index < 0 || Index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
  if (Target.Width() != FWidth || Target.Height() != FHeight)
    Target.SetSize(FWidth, FHeight);
  // The 2× copy starts from what the target showed, before its pixels change: its own 2× pixels
  // where they were made, else its pixels doubled.
  std::vector<std::uint32_t> Under;
  std::shared_ptr<const TDeferredPixels> UnderDouble;
  if (FDouble) {
    const TPixelsView Shown = Target.View();
    Under.assign(Shown.Data,
                 Shown.Data + static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
    if (Target.HasDouble() && Target.Double()->Made())
      UnderDouble = Target.Double();
  }
  for (std::int32_t Y = 0; Y < FHeight; ++Y)
    for (std::int32_t X = 0; X < FWidth; ++X) {
      if (!IsTransparent(Index, X, Y))
        Target.SetPixel(X, Y, FImages.Pixel(Index * FWidth + X, Y));
      else if (FBkColor)
        Target.SetPixel(X, Y, *FBkColor);
    }
  if (!FDouble)
    return;
  const std::int32_t Width = FWidth, Height = FHeight;
  Target.SetDouble(TDeferredPixels::Later(
      4 * static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height),
      [Images = FDouble, Index, Width, Height, BkColor = FBkColor, Under = std::move(Under),
       UnderDouble = std::move(UnderDouble)] {
        std::vector<std::uint32_t> Double;
        if (UnderDouble != nullptr) {
          Double = UnderDouble->Pixels();
        } else {
          Double.resize(4 * Under.size());
          for (std::int32_t Y = 0; Y < 2 * Height; ++Y)
            for (std::int32_t X = 0; X < 2 * Width; ++X)
              Double[static_cast<std::size_t>(Y) * static_cast<std::size_t>(2 * Width) +
                     static_cast<std::size_t>(X)] =
                  Under[static_cast<std::size_t>(Y / 2) * static_cast<std::size_t>(Width) +
                        static_cast<std::size_t>(X / 2)];
        }
        Images->CopyInto(Index, BkColor, Double);
        return Double;
      }));
}
