#pragma once
// Pictures at a window's scale (DpiScale.h), for the surfaces of both window systems: the 1× or
// the 2× copy where one fits as it is; else one made once from the nearest larger copy (the 2×
// copy above 2×) with an area-averaging filter, each device pixel the mean of the picture's
// pixels under it, weighted by how much of it they cover. A picture without a 2× copy is made
// from its 1× copy, as Windows stretches the pictures of a program that knows no scale.
// Implements: the made copies kept, the latest first, and found again by the picture's pixels
// (a bitmap drawn anew in the same memory is made anew).
// Leaves out: copies of more than a few pictures at once; the oldest goes.

#include "platform/Geometry.h"
#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TPictureScaler {
 public:
  // The picture `Size` device pixels large; the view lasts until the next call.
  TPixelsView At(const TPixelsView& Picture, TPoint Size);
  std::size_t CopiesMade() const { return FMade; }

 private:
  struct TCopy {
    TPoint SourceSize;
    std::vector<std::uint32_t> Source; // what it was made from, to know the picture again
    TPoint Size;
    std::vector<std::uint32_t> Pixels;
  };
  static constexpr std::size_t Kept = 32;

  std::deque<TCopy> FCopies;
  std::size_t FMade = 0;
};
