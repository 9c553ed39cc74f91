#pragma once
// The pictures of a Windows ICO file as 32-bit ARGB, for the backends that hand icons to a
// system that takes plain pixels (the Linux tray and window icons).
// Implements: the bitmap entries of 1, 4, 8, 24 and 32 bits per pixel, with the AND mask as
// transparency (a 32-bit entry whose alpha is all zero takes the mask too); the best entry of each
// size; a picture of any size made from the entries, each of its pixels the average of the area
// it covers of the nearest larger entry (or of the largest, which it then enlarges).
// Leaves out: PNG-compressed entries and compressed bitmaps, which are skipped.

#include <cstdint>
#include <span>
#include <vector>

struct TIconImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Argb; // 0xAARRGGBB, not premultiplied, rows from the top
  std::uint32_t Bits = 32;         // the entry's colour depth: of two of one size the deeper wins
};

// The entries that can be read, in the file's order; none for bytes that are no ICO file.
std::vector<TIconImage> DecodeIco(std::span<const std::uint8_t> Ico);

// The square entries, one of each size (the deepest, else the first), the smallest first: the
// sizes a system that takes a list of pictures is offered.
std::vector<TIconImage> IconSizes(std::span<const TIconImage> Images);

// The picture at `Size` x `Size`: the entry of that size, else the smallest larger one scaled
// down, else the largest scaled up. Empty when there is no entry.
TIconImage IconAtSize(std::span<const TIconImage> Images, std::int32_t Size);
