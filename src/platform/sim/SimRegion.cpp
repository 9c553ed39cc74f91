/*
 * Tells whether a pixel lies in a region made of polygons and ellipses. A region is a plain list
 * of shapes: the two makers start it with one, Unite appends those of another, and Contains asks
 * whether at least one shape holds the pixel's centre. Overlaps therefore need no care, and an
 * empty region contains nothing.
 */
#include "platform/sim/SimRegion.h"

#include <algorithm>
#include <cstdlib>

TSimRegion TSimRegion::Polygon(std::vector<TPoint> Points, TPolyFillMode Mode) {
  TSimRegion Region;
  Region.FShapes.push_back({TShape::TKind::Polygon, std::move(Points), Mode});
  return Region;
}

TSimRegion TSimRegion::Ellipse(TPoint Corner, TPoint OppositeCorner) {
  TSimRegion Region;
  Region.FShapes.push_back({TShape::TKind::Ellipse, {Corner, OppositeCorner}, {}});
  return Region;
}

void TSimRegion::Unite(const TSimRegion& Other) {
  FShapes.insert(FShapes.end(), Other.FShapes.begin(), Other.FShapes.end());
}

bool TSimRegion::Contains(TPoint Pixel) const {
  const double X = Pixel.X + 0.5;
  const double Y = Pixel.Y + 0.5;
  return std::any_of(FShapes.begin(), FShapes.end(), [&](const TShape& Shape) {
    return Shape.Kind == TShape::TKind::Polygon ? InPolygon(Shape, X, Y) : InEllipse(Shape, X, Y);
  });
}

bool TSimRegion::InPolygon(const TShape& Shape, double X, double Y) {
  // The winding number of the closed outline around the point; alternate fill takes it mod 2.
  int Winding = 0;
  const std::size_t Count = Shape.Points.size();
  for (std::size_t I = 0; I < Count; ++I) {
    const TPoint A = Shape.Points[I];
    // The remainder leads from the last point back to the first, closing the outline.
    const TPoint B = Shape.Points[(I + 1) % Count];
    // One end counts and the other does not, so a corner exactly at height Y is not counted twice,
    // and a level edge is not counted at all.
    const bool Up = A.Y <= Y && B.Y > Y;
    const bool Down = A.Y > Y && B.Y <= Y;
    if (!Up && !Down)
      continue;
    // The sign tells on which side of the edge the point lies, so that only edges to its right
    // count. For the square (0,0), (4,0), (4,4), (0,4) and the point (0.5, 0.5), the right edge
    // goes up with 14 and adds one; the left goes down with 2 and adds nothing, leaving 1: inside.
    const double Cross = (B.X - A.X) * (Y - A.Y) - (X - A.X) * (B.Y - A.Y);
    if (Up && Cross > 0)
      ++Winding;
    else if (Down && Cross < 0)
      --Winding;
  }
  return Shape.Mode == TPolyFillMode::Winding ? Winding != 0 : std::abs(Winding) % 2 == 1;
}

bool TSimRegion::InEllipse(const TShape& Shape, double X, double Y) {
  // The two corners may be given in either order.
  const double Left = std::min(Shape.Points[0].X, Shape.Points[1].X);
  const double Right = std::max(Shape.Points[0].X, Shape.Points[1].X);
  const double Top = std::min(Shape.Points[0].Y, Shape.Points[1].Y);
  const double Bottom = std::max(Shape.Points[0].Y, Shape.Points[1].Y);
  const double A = (Right - Left) / 2;
  const double B = (Bottom - Top) / 2;
  // A box without width or height holds no pixel, and would divide by zero below.
  if (A <= 0 || B <= 0)
    return false;
  const double Dx = (X - (Left + A)) / A;
  const double Dy = (Y - (Top + B)) / B;
  return Dx * Dx + Dy * Dy <= 1;
}
