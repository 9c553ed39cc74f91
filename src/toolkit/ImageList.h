#pragma once
// A list of images of one size, each with a 1-bit mask, and the same at twice the size where the
// artwork has them; copying an image out fills its transparent pixels with the list's background
// colour, or leaves the target's pixels there when the list has none, in both copies (a target
// whose 2× copy was not made leaves its pixels doubled). The 2× images may be made only when a
// window at a scale first draws a copy of one: at 100 % they are never made.

#include "toolkit/Bitmap.h"
#include "toolkit/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TImageList : public TComponent {
 public:
  TImageList() = default;

  // `Images` holds the images side by side, left to right; in `Mask` white marks the
  // transparent pixels, in the same layout. The list keeps one bit of the mask a pixel.
  void SetImages(std::int32_t Width, std::int32_t Height, TBitmap Images, const TBitmap& Mask);
  // The images at twice the size, laid out the same, with their mask. Raises Exception for any
  // other size than twice that of the images set.
  void SetDoubleImages(TBitmap Images, const TBitmap& Mask);
  // The same, made (images, then mask) when a copy's 2× pixels are first drawn; a wrong size
  // raises Exception then.
  using TDoubleMaker = std::function<std::pair<TBitmap, TBitmap>()>;
  void SetDoubleImages(TDoubleMaker Make);
  void SetBkColor(std::optional<TColor> Color) { FBkColor = Color; }

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  std::int32_t Count() const { return FWidth > 0 ? FImages.Width() / FWidth : 0; }

  // Gives `Target` the list's image size and image `Index`. Raises Exception for an index that
  // the list does not have.
  void GetBitmap(std::int32_t Index, TBitmap& Target) const;

 private:
  // The images at twice the size, made once.
  struct TDoubleImages {
    std::int32_t Width; // of one image, at 2×
    std::int32_t Height;
    TDoubleMaker Make; // none once made
    TBitmap Images;
    std::vector<std::uint8_t> Transparent;
    void MakeNow();
    // Image `Index` over `Target`, the 2× pixels of what the target showed; `BkColor` fills
    // the transparent ones, where there is one.
    void CopyInto(std::int32_t Index, std::optional<TColor> BkColor,
                  std::vector<std::uint32_t>& Target);
  };

  bool IsTransparent(std::int32_t Index, std::int32_t X, std::int32_t Y) const;

  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  TBitmap FImages;
  std::vector<std::uint8_t> FTransparent; // a bit a pixel, row by row, as in FImages
  std::shared_ptr<TDoubleImages> FDouble; // none: no 2× copies; shared with copies not yet made
  std::optional<TColor> FBkColor;
};
