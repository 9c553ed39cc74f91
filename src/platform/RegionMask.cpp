#include "platform/RegionMask.h"

#include <algorithm>
#include <cstdint>

namespace {
// Products of two 32-bit coordinate differences squared need more than 64 bits (the backends
// that use this file are built with GCC or Clang).
__extension__ using TWide = __int128;
} // namespace

TRegionMask TRegionMask::Polygon(std::span<const TPoint> Points, TPolyFillMode Mode) {
  TRegionMask Region;
  Region.FShapes.push_back({TShape::TKind::Polygon, {Points.begin(), Points.end()}, Mode});
  return Region;
}

TRegionMask TRegionMask::Ellipse(TPoint Corner, TPoint OppositeCorner) {
  // In order, then the last column and row dropped: Right and Bottom now name the last pixel of
  // the box, which the region leaves out.
  const std::int64_t Left = std::min(Corner.X, OppositeCorner.X);
  const std::int64_t Top = std::min(Corner.Y, OppositeCorner.Y);
  const std::int64_t Right = std::int64_t{std::max(Corner.X, OppositeCorner.X)} - 1;
  const std::int64_t Bottom = std::int64_t{std::max(Corner.Y, OppositeCorner.Y)} - 1;
  auto Point = [](std::int64_t X, std::int64_t Y) {
    return TPoint{static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
  };
  TRegionMask Region;
  if (Right - Left < 2 || Bottom - Top < 2) {
    // A rectangle of the reduced corners, put in order again: a width of 0 became -1.
    const TPoint First = Point(std::min(Left, Right), std::min(Top, Bottom));
    const TPoint Last = Point(std::max(Left, Right), std::max(Top, Bottom));
    if (First.X != Last.X && First.Y != Last.Y)
      Region.FShapes.push_back({TShape::TKind::Rectangle, {First, Last}, {}});
    return Region;
  }
  Region.FShapes.push_back({TShape::TKind::Ellipse, {Point(Left, Top), Point(Right, Bottom)}, {}});
  return Region;
}

void TRegionMask::Unite(const TRegionMask& Other) {
  FShapes.insert(FShapes.end(), Other.FShapes.begin(), Other.FShapes.end());
}

bool TRegionMask::Contains(TPoint Pixel) const {
  return std::any_of(FShapes.begin(), FShapes.end(), [&](const TShape& Shape) {
    switch (Shape.Kind) {
    case TShape::TKind::Polygon:
      return InPolygon(Shape, Pixel);
    case TShape::TKind::Ellipse:
      return InEllipse(Shape, Pixel);
    case TShape::TKind::Rectangle:
      return TRect{Shape.Points[0].X, Shape.Points[0].Y, Shape.Points[1].X, Shape.Points[1].Y}
          .Contains(Pixel);
    }
    return false;
  });
}

bool TRegionMask::InPolygon(const TShape& Shape, TPoint Pixel) {
  // The winding number of the outline around the point, counting the edges that cross its row
  // strictly to its right; an edge holds its top end and not its bottom one.
  const std::int64_t X = Pixel.X, Y = Pixel.Y;
  int Winding = 0;
  const std::size_t Count = Shape.Points.size();
  for (std::size_t I = 0; I < Count; ++I) {
    const TPoint A = Shape.Points[I];
    const TPoint B = Shape.Points[(I + 1) % Count];
    const bool Down = A.Y <= Y && Y < B.Y; // y grows downwards
    const bool Up = B.Y <= Y && Y < A.Y;
    if (!Down && !Up)
      continue;
    // The crossing's x lies right of X: (X - Ax) * (By - Ay) < (Y - Ay) * (Bx - Ax), with the
    // comparison turned round when By - Ay is negative.
    const std::int64_t Lhs = (X - A.X) * (std::int64_t{B.Y} - A.Y);
    const std::int64_t Rhs = (Y - A.Y) * (std::int64_t{B.X} - A.X);
    if (Down ? Lhs < Rhs : Lhs > Rhs)
      Winding += Down ? 1 : -1;
  }
  return Shape.Mode == TPolyFillMode::Winding ? Winding != 0 : Winding % 2 != 0;
}

bool TRegionMask::InEllipse(const TShape& Shape, TPoint Pixel) {
  // In doubled coordinates, from the centre of the reduced box: the pixel's centre (U, V) and
  // the axes W and H; inside when (U/W)^2 + (V/H)^2 <= 1.
  const TPoint First = Shape.Points[0], Last = Shape.Points[1];
  const TWide W = std::int64_t{Last.X} - First.X, H = std::int64_t{Last.Y} - First.Y;
  const TWide U = 2 * std::int64_t{Pixel.X} + 1 - First.X - std::int64_t{Last.X};
  const TWide V = 2 * std::int64_t{Pixel.Y} + 1 - First.Y - std::int64_t{Last.Y};
  return U * U * H * H + V * V * W * W <= W * W * H * H;
}
