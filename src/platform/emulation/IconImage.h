#pragma once
// The pictures of a Windows ICO file as 32-bit ARGB, for the backends that hand icons to a
// system that takes plain pixels (the Linux tray and window icons).
// Implements: the bitmap entries of 1, 4, 8, 24 and 32 bits per pixel, with the AND mask as
// transparency (a 32-bit entry whose alpha is all zero takes the mask too); a picture of any size
// made from the entries, scaled down by averaging or up by repeating pixels.
// Leaves out: PNG-compressed entries and compressed bitmaps, which are skipped.

#include <cstdint>
#include <span>
#include <vector>

struct TIconImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Argb; // 0xAARRGGBB, not premultiplied, rows from the top
};

// The entries that can be read, in the file's order; none for bytes that are no ICO file.
std::vector<TIconImage> DecodeIco(std::span<const std::uint8_t> Ico);

// The picture at `Size` x `Size`: the first entry of that size, else the
// smallest larger one scaled down, else the largest scaled up. Empty when there is no entry.
TIconImage IconAtSize(std::span<const TIconImage> Images, std::int32_t Size);
