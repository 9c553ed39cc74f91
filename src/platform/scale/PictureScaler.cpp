/*
 * Gives a picture at an asked size by the cheapest way that serves: its own pixels, its double
 * copy, a copy kept from before, and only then a new area average. A kept copy holds the source
 * pixels it was made from and is matched by them, not by their address. The copies stand in order
 * of last use, and the view returned points either into the caller's picture or into the front
 * copy.
 */
#include "platform/scale/PictureScaler.h"

#include <algorithm>
#include <cstdint>

namespace {

// How much of each source pixel falls on each target pixel along one side: source pixel I spans
// [I × Target, (I + 1) × Target) and target pixel X spans [X × Source, (X + 1) × Source), so
// the weights of each target pixel add up to `Source`.
struct TCover {
  std::int32_t First;
  std::vector<std::int64_t> Weights;
};

// Measures both sides in steps of 1 / (Source × Target), so whole numbers do. For 3 pixels onto 2,
// target 0 gets First 0 with weights 2 and 1, and target 1 gets First 1 with weights 1 and 2.
std::vector<TCover> Covers(std::int32_t Source, std::int32_t Target) {
  std::vector<TCover> Result(static_cast<std::size_t>(Target));
  for (std::int32_t X = 0; X < Target; ++X) {
    const std::int64_t Low = std::int64_t{X} * Source, High = Low + Source;
    TCover& Cover = Result[static_cast<std::size_t>(X)];
    Cover.First = static_cast<std::int32_t>(Low / Target);
    for (std::int64_t I = Cover.First; I * Target < High; ++I)
      Cover.Weights.push_back(std::min(High, (I + 1) * Target) - std::max(Low, I * Target));
  }
  return Result;
}

std::vector<std::uint32_t> AreaAveraged(const TPixelsView& From, TPoint Size) {
  const std::vector<TCover> Columns = Covers(From.Width, Size.X);
  const std::vector<TCover> Rows = Covers(From.Height, Size.Y);
  // Row weights add up to From.Height and column weights to From.Width, so this is the weight of
  // one whole target pixel.
  const std::int64_t Total = std::int64_t{From.Width} * From.Height;
  std::vector<std::uint32_t> Pixels;
  Pixels.reserve(static_cast<std::size_t>(Size.X) * static_cast<std::size_t>(Size.Y));
  for (const TCover& Row : Rows)
    for (const TCover& Column : Columns) {
      std::int64_t Sum[3] = {0, 0, 0};
      for (std::size_t Y = 0; Y < Row.Weights.size(); ++Y) {
        const std::uint32_t* Line =
            From.Data +
            static_cast<std::ptrdiff_t>(Row.First + static_cast<std::int32_t>(Y)) * From.Width;
        for (std::size_t X = 0; X < Column.Weights.size(); ++X) {
          const std::uint32_t Value = Line[Column.First + static_cast<std::int32_t>(X)];
          const std::int64_t Weight = Row.Weights[Y] * Column.Weights[X];
          Sum[0] += Weight * ((Value >> 16) & 0xFF);
          Sum[1] += Weight * ((Value >> 8) & 0xFF);
          Sum[2] += Weight * (Value & 0xFF);
        }
      }
      // Rounds to the nearest, halves up: a sum of 10 over a total of 4 gives (20 + 4) / 8 = 3.
      auto Mean = [Total](std::int64_t Channel) {
        return static_cast<std::uint32_t>((2 * Channel + Total) / (2 * Total));
      };
      Pixels.push_back(Mean(Sum[0]) << 16 | Mean(Sum[1]) << 8 | Mean(Sum[2]));
    }
  return Pixels;
}

} // namespace

TPixelsView TPictureScaler::At(const TPixelsView& Picture, TPoint Size) {
  if (Size.X == Picture.Width && Size.Y == Picture.Height)
    return {Picture.Width, Picture.Height, Picture.Data};
  const bool HasDouble = Picture.HasDouble();
  if (HasDouble && Size.X == 2 * Picture.Width && Size.Y == 2 * Picture.Height)
    return {Size.X, Size.Y, Picture.DoublePixels()};
  if (Size.X <= 0 || Size.Y <= 0 || Picture.Width <= 0 || Picture.Height <= 0)
    return {};
  // The double copy serves as soon as one side grows: a 16 × 16 picture is made 24 × 24 from 32 ×
  // 32, but 12 × 12 from its own pixels.
  const bool FromDouble = HasDouble && (Size.X > Picture.Width || Size.Y > Picture.Height);
  const TPixelsView From =
      FromDouble ? TPixelsView{2 * Picture.Width, 2 * Picture.Height, Picture.DoublePixels()}
                 : TPixelsView{Picture.Width, Picture.Height, Picture.Data};
  const std::size_t Count =
      static_cast<std::size_t>(From.Width) * static_cast<std::size_t>(From.Height);
  const auto Same = [&](const TCopy& Copy) {
    // The sizes must be compared first, as std::equal reads as many pixels from From.Data as the
    // copy's source holds.
    return Copy.Size == Size && Copy.SourceSize == TPoint{From.Width, From.Height} &&
           std::equal(Copy.Source.begin(), Copy.Source.end(), From.Data);
  };
  if (const auto Found = std::find_if(FCopies.begin(), FCopies.end(), Same);
      Found != FCopies.end()) {
    if (Found != FCopies.begin())
      std::rotate(FCopies.begin(), Found, Found + 1);
  } else {
    FCopies.push_front({{From.Width, From.Height},
                        std::vector<std::uint32_t>(From.Data, From.Data + Count),
                        Size,
                        AreaAveraged(From, Size)});
    ++FMade;
    // Dropped from the back after the new copy went in front, so the copy returned below stays.
    if (FCopies.size() > Kept)
      FCopies.pop_back();
  }
  return {Size.X, Size.Y, FCopies.front().Pixels.data()};
}
