/*
 * Scans a region mask row by row into runs of wanted pixels and turns each stretch of rows with
 * equal runs into rectangles, both public functions sharing this path.
 */
#include "platform/linux/ShapeRectangles.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

struct TRun {
  std::int32_t Left, Right; // Right excluded
  friend bool operator==(const TRun&, const TRun&) = default;
};

// The runs of pixels that are inside the mask, or outside it when `Inside` is false.
std::vector<TRun> RunsOfRow(const TRegionMask& Mask, std::int32_t Y, std::int32_t Width,
                            bool Inside) {
  std::vector<std::uint8_t> Row(static_cast<std::size_t>(std::max(Width, 0)));
  Mask.RowInside(Y, Row);
  // Compared for equality below, so RowInside has to write exactly 0 or 1.
  const std::uint8_t Wanted = Inside ? 1 : 0;
  std::vector<TRun> Runs;
  std::int32_t X = 0;
  while (X < Width) {
    while (X < Width && Row[static_cast<std::size_t>(X)] != Wanted)
      ++X;
    const std::int32_t Start = X;
    while (X < Width && Row[static_cast<std::size_t>(X)] == Wanted)
      ++X;
    // Unwanted pixels at the row's end leave X equal to Start, which must not become an empty run;
    // inside runs of 0 1 1 0 are just {1, 3}.
    if (X > Start)
      Runs.push_back({Start, X});
  }
  return Runs;
}

std::vector<TRect> Banded(const TRegionMask& Mask, std::int32_t Width, std::int32_t Height,
                          bool Inside) {
  std::vector<TRect> Rectangles;
  std::vector<TRun> Band;
  std::int32_t BandTop = 0;
  auto CloseBand = [&](std::int32_t Bottom) {
    for (const TRun& Run : Band)
      Rectangles.push_back({Run.Left, BandTop, Run.Right, Bottom});
  };
  for (std::int32_t Y = 0; Y < Height; ++Y) {
    std::vector<TRun> Runs = RunsOfRow(Mask, Y, Width, Inside);
    if (Y > 0 && Runs == Band)
      continue;
    // Y is the first row that differs, so it is the old band's excluded bottom; a band without
    // runs adds nothing.
    CloseBand(Y);
    Band = std::move(Runs);
    BandTop = Y;
  }
  // No differing row follows the last band, so it is closed here.
  CloseBand(Height);
  return Rectangles;
}

} // namespace

std::vector<TRect> ShapeRectangles(const TRegionMask& Mask, std::int32_t Width,
                                   std::int32_t Height) {
  return Banded(Mask, Width, Height, true);
}

std::vector<TRect> ShapeGaps(const TRegionMask& Mask, std::int32_t Width, std::int32_t Height) {
  return Banded(Mask, Width, Height, false);
}
