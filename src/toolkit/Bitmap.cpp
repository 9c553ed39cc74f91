/*
 * Holds a picture as packed pixels and decodes BMP files into it. SetSize changes the two
 * dimensions and the row-by-row pixel vector together, and single-pixel access goes through
 * IndexOf, which rejects coordinates outside them. FromBmp checks the header and the extent of the
 * pixel block through TReader before it fills a new bitmap. A 2× copy is checked against the
 * current size and dropped by a later SetSize or SetPixel, so it is attached last.
 */
#include "toolkit/Bitmap.h"

#include <utility>

#include "toolkit/Exception.h"

namespace {

// Little-endian fields of the file, read only inside its bounds.
class TReader {
 public:
  explicit TReader(std::span<const std::uint8_t> File) : FFile(File) {}
  std::uint32_t U32(std::size_t At) const {
    return U16(At) | static_cast<std::uint32_t>(U16(At + 2)) << 16;
  }
  std::uint32_t U16(std::size_t At) const {
    Need(At, 2);
    return FFile[At] | static_cast<std::uint32_t>(FFile[At + 1]) << 8;
  }
  std::uint8_t U8(std::size_t At) const {
    Need(At, 1);
    return FFile[At];
  }
  // Compares with what is left after `At` instead of forming `At + Count`, a sum that could wrap
  // and pass the test.
  void Need(std::size_t At, std::size_t Count) const {
    if (At > FFile.size() || Count > FFile.size() - At)
      throw Exception("Bitmap image is not valid");
  }

 private:
  std::span<const std::uint8_t> FFile;
};

} // namespace

TBitmap::TBitmap(std::int32_t Width, std::int32_t Height) {
  SetSize(Width, Height);
}

void TBitmap::SetSize(std::int32_t Width, std::int32_t Height) {
  FWidth = std::max(0, Width);
  FHeight = std::max(0, Height);
  FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0);
  FDouble.reset();
}

void TBitmap::SetDouble(std::vector<std::uint32_t> Pixels) {
  // Twice as wide and twice as high makes four times the count: 15 × 13 is 195 pixels, so the copy
  // needs 780 values.
  if (Pixels.size() != 4 * FPixels.size())
    throw Exception("Invalid image size");
  FDouble = TDeferredPixels::Now(std::move(Pixels));
}

void TBitmap::SetDouble(std::shared_ptr<const TDeferredPixels> Later) {
  if (Later == nullptr || Later->Count() != 4 * FPixels.size())
    throw Exception("Invalid image size");
  FDouble = std::move(Later);
}

std::size_t TBitmap::IndexOf(std::int32_t X, std::int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    throw Exception("Bitmap pixel out of bounds");
  return static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
         static_cast<std::size_t>(X);
}

TColor TBitmap::Pixel(std::int32_t X, std::int32_t Y) const {
  return UnpackPixel(FPixels[IndexOf(X, Y)]);
}

void TBitmap::SetPixel(std::int32_t X, std::int32_t Y, TColor Color) {
  FPixels[IndexOf(X, Y)] = PackPixel(Color);
  FDouble.reset();
}

TBitmap TBitmap::FromBmp(std::span<const std::uint8_t> File) {
  const TReader Read(File);
  if (Read.U16(0) != 0x4D42) // "BM"
    throw Exception("Bitmap image is not valid");
  const std::uint32_t DataOffset = Read.U32(10);
  const std::uint32_t HeaderSize = Read.U32(14);
  const auto Width = static_cast<std::int32_t>(Read.U32(18));
  const auto RawHeight = static_cast<std::int32_t>(Read.U32(22));
  const std::uint32_t Bits = Read.U16(28);
  const std::uint32_t Compression = Read.U32(30);
  // The lower height limit also keeps the negation below from overflowing, as it would for the
  // lowest 32-bit value.
  if (HeaderSize < 40 || Width <= 0 || Width > 32768 || RawHeight == 0 || RawHeight < -32768 ||
      RawHeight > 32768 || Compression != 0 || (Bits != 1 && Bits != 24))
    throw Exception("Bitmap image is not valid");
  const bool BottomUp = RawHeight > 0;
  const std::int32_t Height = BottomUp ? RawHeight : -RawHeight;
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3
  // units, so 12 bytes hold 9 used ones.
  const std::size_t Stride = (static_cast<std::size_t>(Width) * Bits + 31) / 32 * 4;
  // Counted in 64 bits, so that no header can wrap the product on the 32-bit build.
  const std::uint64_t PixelBytes = std::uint64_t{Stride} * static_cast<std::uint64_t>(Height);
  if (PixelBytes > SIZE_MAX)
    throw Exception("Bitmap image is not valid");
  // Covers all the rows at once, because the loops below index File directly, without a check.
  Read.Need(DataOffset, static_cast<std::size_t>(PixelBytes));

  // A 1-bit image takes its two colours from the palette after the header.
  TColor Palette[2];
  if (Bits == 1)
    for (std::size_t I = 0; I < 2; ++I) {
      const std::size_t At = 14 + HeaderSize + 4 * I;
      // The file stores a colour as blue, green, red.
      Palette[I] = {Read.U8(At + 2), Read.U8(At + 1), Read.U8(At)};
    }

  TBitmap Bitmap(Width, Height);
  for (std::int32_t Y = 0; Y < Height; ++Y) {
    // A positive height means the bottom row is stored first: at height 13, Y = 0 reads stored row
    // 12.
    const std::size_t Row =
        DataOffset + Stride * static_cast<std::size_t>(BottomUp ? Height - 1 - Y : Y);
    for (std::int32_t X = 0; X < Width; ++X) {
      const auto Column = static_cast<std::size_t>(X);
      if (Bits == 24) {
        const std::size_t At = Row + 3 * Column;
        Bitmap.SetPixel(X, Y, {File[At + 2], File[At + 1], File[At]});
      } else {
        // The leftmost pixel is the highest bit of its byte: column 10 is in byte 1, shifted right
        // by 5.
        const bool Set = (File[Row + Column / 8] >> (7 - Column % 8) & 1) != 0;
        Bitmap.SetPixel(X, Y, Palette[Set ? 1 : 0]);
      }
    }
  }
  return Bitmap;
}
