#pragma once
// A bitmap in memory: Width × Height colours, row by row from the top, and the same picture at
// twice the size where the artwork has one, which a window at a scale draws from (Surface.h).

#include "platform/Geometry.h"
#include "platform/Surface.h"
#include "toolkit/DeferredPixels.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(std::int32_t Width, std::int32_t Height);
  // Reads a Windows BMP file: uncompressed, 1 or 24 bits per pixel. Raises Exception when the
  // data is not such a file.
  static TBitmap FromBmp(std::span<const std::uint8_t> File);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  // A new size; the pixels are black, and there is no 2× copy.
  void SetSize(std::int32_t Width, std::int32_t Height);
  TColor Pixel(std::int32_t X, std::int32_t Y) const;
  // Drops the 2× copy, which no longer shows the same picture.
  void SetPixel(std::int32_t X, std::int32_t Y, TColor Color);
  // The picture at twice the size: 2 Width × 2 Height values 0x00RRGGBB. Raises Exception for
  // any other count.
  void SetDouble(std::vector<std::uint32_t> Pixels);
  // The same, made when a window at a scale first draws it.
  void SetDouble(std::shared_ptr<const TDeferredPixels> Later);
  bool HasDouble() const { return FDouble != nullptr; }
  // The 2× copy, made or to be made, or none.
  const std::shared_ptr<const TDeferredPixels>& Double() const { return FDouble; }
  TPixelsView View() const { return {FWidth, FHeight, FPixels.data(), FDouble.get()}; }

 private:
  std::size_t IndexOf(std::int32_t X, std::int32_t Y) const;

  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::vector<std::uint32_t> FPixels;             // 0x00RRGGBB
  std::shared_ptr<const TDeferredPixels> FDouble; // the 2× copy, or none
};
