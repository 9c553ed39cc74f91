// A window's region as the rectangles of its X shape: exactly the region's pixels within the
// window, in bands, none overlapping; and the pixels outside it the same way.

#include "platform/linux/ShapeRectangles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many of the rectangles cover each pixel of a Width × Height window.
std::vector<int> Coverage(const std::vector<TRect>& Rectangles, std::int32_t Width,
                          std::int32_t Height) {
  std::vector<int> Counts(static_cast<std::size_t>(Width * Height));
  for (const TRect& Part : Rectangles)
    for (std::int32_t Y = Part.Top; Y < Part.Bottom; ++Y)
      for (std::int32_t X = Part.Left; X < Part.Right; ++X)
        if (X >= 0 && X < Width && Y >= 0 && Y < Height)
          ++Counts[static_cast<std::size_t>(Y * Width + X)];
  return Counts;
}

void ExpectExactCover(const TRegionMask& Mask, std::int32_t Width, std::int32_t Height,
                      bool Inside) {
  const std::vector<TRect> Rectangles =
      Inside ? ShapeRectangles(Mask, Width, Height) : ShapeGaps(Mask, Width, Height);
  for (const TRect& Part : Rectangles) {
    EXPECT_FALSE(Part.IsEmpty());
    EXPECT_TRUE(TRect::FromSize(0, 0, Width, Height).Intersection(Part) == Part);
  }
  // Banded: by top, then by left.
  for (std::size_t I = 1; I < Rectangles.size(); ++I) {
    const TRect& A = Rectangles[I - 1];
    const TRect& B = Rectangles[I];
    EXPECT_TRUE(A.Top < B.Top || (A.Top == B.Top && A.Right <= B.Left)) << I;
  }
  const std::vector<int> Counts = Coverage(Rectangles, Width, Height);
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X)
      ASSERT_EQ(Counts[static_cast<std::size_t>(Y * Width + X)], Mask.Contains({X, Y}) == Inside)
          << X << "," << Y;
}

void ExpectExactCover(const TRegionMask& Mask, std::int32_t Width, std::int32_t Height) {
  ExpectExactCover(Mask, Width, Height, true);
  ExpectExactCover(Mask, Width, Height, false);
}

TEST(ShapeRectangles, CoverExactlyTheRegionsPixelsAndTheGapsTheRest) {
  // A rounded window as the program makes it, a region larger than the window, two shapes
  // side by side with a gap, and a triangle.
  TRegionMask Rounded = TRegionMask::Ellipse({0, 0}, {45, 45});
  const TPoint Body[] = {{22, 0}, {246, 0}, {246, 161}, {22, 161}};
  Rounded.Unite(TRegionMask::Polygon(Body, TPolyFillMode::Winding));
  Rounded.Unite(TRegionMask::Ellipse({223, 116}, {268, 161}));
  ExpectExactCover(Rounded, 268, 161);

  ExpectExactCover(TRegionMask::Ellipse({-20, -20}, {80, 60}), 50, 30);

  TRegionMask Apart = TRegionMask::Ellipse({0, 0}, {20, 20});
  Apart.Unite(TRegionMask::Ellipse({30, 5}, {50, 25}));
  ExpectExactCover(Apart, 50, 25);

  const TPoint Triangle[] = {{0, 0}, {40, 0}, {20, 30}};
  ExpectExactCover(TRegionMask::Polygon(Triangle, TPolyFillMode::Alternate), 40, 30);

  // Rows are worked out edge by edge: crossings between pixels, edges up and down, corners off
  // the window, and a star whose middle the two fill modes see apart.
  const TPoint Slanted[] = {{-7, 3}, {33, -5}, {29, 37}, {3, 26}, {11, 14}};
  const TPoint Star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  for (const TPolyFillMode Mode : {TPolyFillMode::Alternate, TPolyFillMode::Winding}) {
    ExpectExactCover(TRegionMask::Polygon(Slanted, Mode), 30, 33);
    ExpectExactCover(TRegionMask::Polygon(Star, Mode), 41, 39);
  }
}

TEST(ShapeRectangles, MergeEqualRowsIntoBands) {
  const TPoint Box[] = {{2, 3}, {12, 3}, {12, 20}, {2, 20}};
  EXPECT_EQ(ShapeRectangles(TRegionMask::Polygon(Box, TPolyFillMode::Winding), 30, 30),
            (std::vector<TRect>{{2, 3, 12, 20}}));
  // An ellipse's rows change near its top and bottom only: its middle is one band.
  const std::vector<TRect> Round =
      ShapeRectangles(TRegionMask::Ellipse({0, 0}, {40, 200}), 40, 200);
  EXPECT_LT(Round.size(), 100u);
  const TPoint Outside[] = {{50, 50}, {60, 50}, {60, 60}};
  EXPECT_TRUE(
      ShapeRectangles(TRegionMask::Polygon(Outside, TPolyFillMode::Winding), 40, 40).empty());
}

} // namespace
