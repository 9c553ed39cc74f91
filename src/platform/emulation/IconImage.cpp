#include "platform/emulation/IconImage.h"

#include <algorithm>
#include <optional>

namespace {

std::uint32_t Read16(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return Bytes[At] | static_cast<std::uint32_t>(Bytes[At + 1]) << 8;
}

std::uint32_t Read32(std::span<const std::uint8_t> Bytes, std::size_t At) {
  return Read16(Bytes, At) | Read16(Bytes, At + 2) << 16;
}

constexpr std::size_t InfoHeaderSize = 40; // BITMAPINFOHEADER

// One entry's bitmap: its header, its palette, its colour rows and its AND mask, bottom row
// first.
std::optional<TIconImage> DecodeBitmap(std::span<const std::uint8_t> Entry) {
  if (Entry.size() < InfoHeaderSize)
    return std::nullopt;
  const std::uint32_t HeaderSize = Read32(Entry, 0);
  const auto Width = static_cast<std::int32_t>(Read32(Entry, 4));
  // The height counts the colour rows and the mask's rows.
  const std::int32_t Height = static_cast<std::int32_t>(Read32(Entry, 8)) / 2;
  const std::uint32_t Bits = Read16(Entry, 14);
  const std::uint32_t Compression = Read32(Entry, 16);
  const std::uint32_t ColoursUsed = Read32(Entry, 32);
  constexpr std::uint32_t BiRgb = 0, BiBitfields = 3;
  if (HeaderSize < InfoHeaderSize || HeaderSize > Entry.size() || Width <= 0 || Height <= 0 ||
      Width > 1024 || Height > 1024)
    return std::nullopt;
  if (Compression != BiRgb && !(Compression == BiBitfields && Bits == 32))
    return std::nullopt;
  if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32)
    return std::nullopt;

  const std::size_t PaletteSize = Bits <= 8 ? (ColoursUsed != 0 ? ColoursUsed : 1u << Bits) : 0;
  // Bit fields of a 32-bit entry sit behind a 40-byte header: always BGRA in icons.
  const std::size_t PaletteAt = HeaderSize + (Compression == BiBitfields ? 12 : 0);
  const std::size_t ColourAt = PaletteAt + PaletteSize * 4;
  const auto W = static_cast<std::size_t>(Width), H = static_cast<std::size_t>(Height);
  const std::size_t ColourStride = (W * Bits + 31) / 32 * 4;
  const std::size_t MaskStride = (W + 31) / 32 * 4;
  const std::size_t MaskAt = ColourAt + ColourStride * H;
  // An entry may end without its mask; the picture is then opaque (or as its alpha says).
  const bool HasMask = MaskAt + MaskStride * H <= Entry.size();
  if (MaskAt > Entry.size())
    return std::nullopt;

  TIconImage Image{Width, Height, std::vector<std::uint32_t>(W * H), Bits};
  bool AnyAlpha = false;
  for (std::size_t Row = 0; Row < H; ++Row) {
    const std::size_t Line = ColourAt + (H - 1 - Row) * ColourStride;
    for (std::size_t X = 0; X < W; ++X) {
      std::uint32_t Pixel = 0;
      if (Bits <= 8) {
        const std::size_t Bit = X * Bits;
        const std::uint32_t Index =
            (Entry[Line + Bit / 8] >> (8 - Bits - Bit % 8)) & ((1u << Bits) - 1);
        if (Index < PaletteSize)
          Pixel = 0xFF000000u | (Read32(Entry, PaletteAt + Index * 4) & 0xFFFFFFu);
      } else if (Bits == 24) {
        const std::size_t At = Line + X * 3;
        Pixel = 0xFF000000u | std::uint32_t{Entry[At]} | std::uint32_t{Entry[At + 1]} << 8 |
                std::uint32_t{Entry[At + 2]} << 16;
      } else {
        Pixel = Read32(Entry, Line + X * 4);
        AnyAlpha = AnyAlpha || (Pixel >> 24) != 0;
      }
      Image.Argb[Row * W + X] = Pixel;
    }
  }
  // A 32-bit picture with an alpha channel says its transparency itself.
  const bool UseMask = HasMask && !(Bits == 32 && AnyAlpha);
  for (std::size_t Row = 0; Row < H; ++Row)
    for (std::size_t X = 0; X < W; ++X) {
      std::uint32_t& Pixel = Image.Argb[Row * W + X];
      if (Bits == 32 && !AnyAlpha)
        Pixel |= 0xFF000000u;
      if (!UseMask)
        continue;
      const std::uint8_t MaskByte = Entry[MaskAt + (H - 1 - Row) * MaskStride + X / 8];
      if ((MaskByte >> (7 - X % 8) & 1) != 0)
        Pixel = 0; // transparent
    }
  return Image;
}

// How much of the source's pixel `From` the scaled picture's pixel `To` covers, along one axis, in
// 1/(Source * Target)ths of a source pixel's side: source pixel i spans [i * Target, (i + 1) *
// Target) and target pixel j spans [j * Source, (j + 1) * Source).
std::int64_t Overlap(std::int32_t From, std::int32_t To, std::int32_t Source, std::int32_t Target) {
  const std::int64_t Start =
      std::max<std::int64_t>(std::int64_t{From} * Target, std::int64_t{To} * Source);
  const std::int64_t End =
      std::min<std::int64_t>(std::int64_t{From + 1} * Target, std::int64_t{To + 1} * Source);
  return std::max<std::int64_t>(0, End - Start);
}

// Each pixel the average of the source's area under it, each source pixel weighted by the part of
// it covered and by its alpha, so that transparent pixels lend the result no colour.
TIconImage Scaled(const TIconImage& From, std::int32_t Size) {
  TIconImage To{Size, Size, std::vector<std::uint32_t>(static_cast<std::size_t>(Size * Size)),
                From.Bits};
  for (std::int32_t Y = 0; Y < Size; ++Y)
    for (std::int32_t X = 0; X < Size; ++X) {
      // The source pixels that the target pixel touches.
      const std::int32_t Left = X * From.Width / Size, Top = Y * From.Height / Size;
      const std::int32_t Right = std::min(From.Width, ((X + 1) * From.Width + Size - 1) / Size);
      const std::int32_t Bottom = std::min(From.Height, ((Y + 1) * From.Height + Size - 1) / Size);
      std::uint64_t Area = 0, A = 0, R = 0, G = 0, B = 0;
      for (std::int32_t SourceY = Top; SourceY < Bottom; ++SourceY)
        for (std::int32_t SourceX = Left; SourceX < Right; ++SourceX) {
          const auto Weight = static_cast<std::uint64_t>(Overlap(SourceX, X, From.Width, Size) *
                                                         Overlap(SourceY, Y, From.Height, Size));
          const std::uint32_t Pixel =
              From.Argb[static_cast<std::size_t>(SourceY * From.Width + SourceX)];
          const std::uint64_t Alpha = Weight * (Pixel >> 24);
          Area += Weight;
          A += Alpha;
          R += Alpha * (Pixel >> 16 & 0xFF);
          G += Alpha * (Pixel >> 8 & 0xFF);
          B += Alpha * (Pixel & 0xFF);
        }
      if (A == 0)
        continue; // transparent
      To.Argb[static_cast<std::size_t>(Y * Size + X)] =
          static_cast<std::uint32_t>((A + Area / 2) / Area) << 24 |
          static_cast<std::uint32_t>((R + A / 2) / A) << 16 |
          static_cast<std::uint32_t>((G + A / 2) / A) << 8 |
          static_cast<std::uint32_t>((B + A / 2) / A);
    }
  return To;
}

} // namespace

std::vector<TIconImage> DecodeIco(std::span<const std::uint8_t> Ico) {
  std::vector<TIconImage> Images;
  constexpr std::size_t DirectorySize = 6, EntrySize = 16;
  if (Ico.size() < DirectorySize || Read16(Ico, 0) != 0 || Read16(Ico, 2) != 1)
    return Images;
  const std::size_t Count = Read16(Ico, 4);
  for (std::size_t Index = 0; Index < Count; ++Index) {
    const std::size_t At = DirectorySize + Index * EntrySize;
    if (At + EntrySize > Ico.size())
      break;
    const std::size_t Size = Read32(Ico, At + 8), Offset = Read32(Ico, At + 12);
    if (Offset > Ico.size() || Size > Ico.size() - Offset)
      continue;
    if (auto Image = DecodeBitmap(Ico.subspan(Offset, Size)))
      Images.push_back(std::move(*Image));
  }
  return Images;
}

std::vector<TIconImage> IconSizes(std::span<const TIconImage> Images) {
  std::vector<TIconImage> Sizes;
  for (const TIconImage& Image : Images) {
    if (Image.Width != Image.Height)
      continue;
    auto Same = std::find_if(Sizes.begin(), Sizes.end(),
                             [&](const TIconImage& Kept) { return Kept.Width == Image.Width; });
    if (Same == Sizes.end())
      Sizes.push_back(Image);
    else if (Image.Bits > Same->Bits)
      *Same = Image;
  }
  std::stable_sort(Sizes.begin(), Sizes.end(),
                   [](const TIconImage& A, const TIconImage& B) { return A.Width < B.Width; });
  return Sizes;
}

TIconImage IconAtSize(std::span<const TIconImage> Images, std::int32_t Size) {
  const TIconImage* Best = nullptr;
  // Exact and square first, then the smallest that is larger, then the largest; of two alike the
  // deeper, else the first.
  auto Rank = [Size](const TIconImage& Image) {
    const std::int32_t Side = std::min(Image.Width, Image.Height);
    if (Image.Width == Size && Image.Height == Size)
      return 0;
    return Side > Size ? 1 + (Side - Size) : 2000 - Side;
  };
  for (const TIconImage& Image : Images)
    if (Best == nullptr || Rank(Image) < Rank(*Best) ||
        (Rank(Image) == Rank(*Best) && Image.Bits > Best->Bits))
      Best = &Image;
  if (Best == nullptr)
    return {};
  if (Best->Width == Size && Best->Height == Size)
    return *Best;
  return Scaled(*Best, Size);
}
