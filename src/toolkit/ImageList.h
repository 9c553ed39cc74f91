#pragma once
// A list of images of one size, each with a 1-bit mask, and the same at twice the size where the
// artwork has them; copying an image out fills its transparent pixels with the list's background
// colour, or leaves the target's pixels there when the list has none, in both copies (a target
// without a 2× copy leaves its pixels doubled).

#include "toolkit/Bitmap.h"
#include "toolkit/Component.h"

#include <optional>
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
  void SetBkColor(std::optional<TColor> Color) { FBkColor = Color; }

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  std::int32_t Count() const { return FWidth > 0 ? FImages.Width() / FWidth : 0; }

  // Gives `Target` the list's image size and image `Index`. Raises Exception for an index that
  // the list does not have.
  void GetBitmap(std::int32_t Index, TBitmap& Target) const;

 private:
  bool IsTransparent(std::int32_t Index, std::int32_t X, std::int32_t Y) const;
  // What the target's 2× copy shows before image `Index` is copied over it.
  void CopyDouble(std::int32_t Index, std::vector<std::uint32_t>& Target) const;

  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  TBitmap FImages;
  std::vector<std::uint8_t> FTransparent; // a bit a pixel, row by row, as in FImages
  TBitmap FDoubleImages;                  // none: no 2× copies
  std::vector<std::uint8_t> FDoubleTransparent;
  std::optional<TColor> FBkColor;
};
