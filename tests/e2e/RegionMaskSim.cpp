// The simulated machine's side of the region fidelity check: reads the same case file as the
// Windows helper regionmask.exe (see tests/e2e/helpers/regionmask.c for its format), makes the
// regions with the simulation's rasteriser and prints their pixels in the same form.

#include "platform/emulation/RegionMask.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Has to equal MARGIN in regionmask.c, since both programs print the widened box and its pixels
// for comparison.
constexpr std::int32_t Margin = 2;

// Right and Bottom are exclusive: a Box from -2 to 12 gives 14 characters a row, for pixels -2 to
// 11.
void PrintMask(const std::string& Name, const TRegionMask& Region, const TRect& Box) {
  std::printf("case %s %d %d %d %d\n", Name.c_str(), Box.Left, Box.Top, Box.Right, Box.Bottom);
  for (std::int32_t Y = Box.Top; Y < Box.Bottom; ++Y) {
    std::string Row;
    for (std::int32_t X = Box.Left; X < Box.Right; ++X)
      Row += Region.Contains({X, Y}) ? '#' : '.';
    std::puts(Row.c_str());
  }
}

// Reading the comma as a char lets "3,4" parse in one chain, while "3;4" or "3" gives nullopt,
// which main turns into exit code 2.
std::optional<TPoint> ParsePoint(const std::string& Pair) {
  TPoint Point;
  char Comma = 0;
  std::istringstream In(Pair);
  if (!(In >> Point.X >> Comma >> Point.Y) || Comma != ',')
    return std::nullopt;
  return Point;
}

} // namespace

int main() {
  std::string Line, Name;
  std::optional<TRegionMask> Region;
  TRect Box;
  while (std::getline(std::cin, Line)) {
    std::istringstream Words(Line);
    std::string Word;
    if (!(Words >> Word) || Word[0] == '#')
      continue;
    if (Word == "case") {
      Words >> Name;
      Region.reset();
      // The box starts inside out so that the first point sets all four edges: after 3,5 it is {3,
      // 5, 3, 5}.
      Box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      continue;
    }
    if (Word == "end") {
      if (!Region)
        return 2;
      PrintMask(Name, *Region,
                {Box.Left - Margin, Box.Top - Margin, Box.Right + Margin, Box.Bottom + Margin});
      Region.reset();
      continue;
    }
    // Stays empty for an ellipse; the checks below tell the two shapes apart by it.
    std::optional<TPolyFillMode> Fill;
    if (Word == "polygon") {
      std::string Mode;
      Words >> Mode;
      // Any word but "winding" counts as alternate, as in the Windows helper.
      Fill = Mode == "winding" ? TPolyFillMode::Winding : TPolyFillMode::Alternate;
    } else if (Word != "ellipse") {
      return 2;
    }
    std::vector<TPoint> Points;
    for (std::string Pair; Words >> Pair;) {
      const std::optional<TPoint> Point = ParsePoint(Pair);
      if (!Point)
        return 2;
      Points.push_back(*Point);
      // Grows over the points of every shape in the case, not just this one.
      Box = {std::min(Box.Left, Point->X), std::min(Box.Top, Point->Y),
             std::max(Box.Right, Point->X), std::max(Box.Bottom, Point->Y)};
    }
    // Guards the Points[0] and Points[1] below, the ellipse's two corners.
    if (!Fill && Points.size() != 2)
      return 2;
    const TRegionMask Shape =
        Fill ? TRegionMask::Polygon(Points, *Fill) : TRegionMask::Ellipse(Points[0], Points[1]);
    if (Region)
      Region->Unite(Shape);
    else
      Region = Shape;
  }
  return 0;
}
