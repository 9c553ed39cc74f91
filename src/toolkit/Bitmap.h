#pragma once
// A bitmap in memory: Width × Height colours, row by row from the top.

#include "platform/Geometry.h"
#include "platform/Surface.h"

#include <cstdint>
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
  // A new size; the pixels are black.
  void SetSize(std::int32_t Width, std::int32_t Height);
  TColor Pixel(std::int32_t X, std::int32_t Y) const;
  void SetPixel(std::int32_t X, std::int32_t Y, TColor Color);
  TPixelsView View() const { return {FWidth, FHeight, FPixels.data()}; }

 private:
  std::size_t IndexOf(std::int32_t X, std::int32_t Y) const;

  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::vector<std::uint32_t> FPixels; // 0x00RRGGBB
};
