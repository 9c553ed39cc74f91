#include "platform/emulation/RegionMask.h"

#include <algorithm>
#include <cstdint>

TRegionMask TRegionMask::Polygon(std::span<const TPoint> Points, TPolyFillMode Mode) {
  TRegionMask Region;
  Region.FShapes.push_back({TShape::TKind::Polygon, {Points.begin(), Points.end()}, Mode, {}});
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
      Region.FShapes.push_back({TShape::TKind::Rectangle, {First, Last}, {}, {}});
    return Region;
  }
  Region.FShapes.push_back({TShape::TKind::Ellipse,
                            {Point(Left, Top), Point(Right, Bottom)},
                            {},
                            EllipseRows(Left, Right, Bottom - Top)});
  return Region;
}

std::vector<TRegionMask::TSpan> TRegionMask::EllipseRows(std::int64_t Left, std::int64_t Right,
                                                         std::int64_t Height) {
  // Steps along the lower right quarter of the ellipse with the axes A = width - 1 and
  // B = height - 1 (in the error terms, doubled and times 4, of the well-known integer
  // ellipse rasteriser), from the middle row down: each step right or down or both, and each
  // row reached takes the span between the two mirrored points.
  const std::int64_t Width = Right - Left;
  const std::int64_t A = Width - 1, B = Height - 1;
  const std::int64_t StepX = 8 * B * B, StepY = 8 * A * A;
  std::int64_t Dx = 4 * B * B * (1 - A);
  std::int64_t Dy = 4 * A * A * (1 + B % 2);
  std::int64_t Error = Dx + Dy + A * A * (B % 2);
  std::vector<TSpan> Rows(static_cast<std::size_t>(Height), TSpan{0, 0});
  std::vector<bool> Reached(Rows.size(), false);
  auto Reach = [&](std::int64_t Row, std::int64_t X) {
    if (Row >= Height)
      return;
    Rows[static_cast<std::size_t>(Row)] = {static_cast<std::int32_t>(Left + X),
                                           static_cast<std::int32_t>(Right - X)};
    Reached[static_cast<std::size_t>(Row)] = true;
  };
  std::int64_t X = 0, Row = Height / 2;
  Reach(Row, 0);
  while (X <= Width / 2) {
    const std::int64_t Twice = 2 * Error;
    if (Twice >= Dx) {
      ++X;
      Dx += StepX;
      Error += Dx;
    }
    if (Twice <= Dy) {
      ++Row;
      Dy += StepY;
      Error += Dy;
      Reach(Row, X);
    }
  }
  // A row the stepping jumped over (very thin ellipses only) keeps the span above it.
  for (std::size_t I = static_cast<std::size_t>(Height / 2) + 1; I < Rows.size(); ++I)
    if (!Reached[I])
      Rows[I] = Rows[I - 1];
  // The upper half mirrors the lower one.
  for (std::size_t I = 0; I < static_cast<std::size_t>(Height / 2); ++I)
    Rows[I] = Rows[static_cast<std::size_t>(B) - I];
  return Rows;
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

// The crossing rule of InPolygon, for a whole row: an edge counts for each pixel X left of
// Ax + (Y - Ay) × (Bx - Ax) / (By - Ay), both ways up, so it adds its direction to the winding of
// the pixels before the first one it does not count for.
void TRegionMask::PolygonRow(const TShape& Shape, std::int64_t Y, std::span<std::uint8_t> Inside) {
  const auto Width = static_cast<std::int64_t>(Inside.size());
  std::vector<int> Steps(Inside.size() + 1, 0); // the winding's change at each pixel
  const std::size_t Count = Shape.Points.size();
  for (std::size_t I = 0; I < Count; ++I) {
    const TPoint A = Shape.Points[I];
    const TPoint B = Shape.Points[(I + 1) % Count];
    const bool Down = A.Y <= Y && Y < B.Y;
    const bool Up = B.Y <= Y && Y < A.Y;
    if (!Down && !Up)
      continue;
    std::int64_t Numerator = (Y - A.Y) * (std::int64_t{B.X} - A.X);
    std::int64_t Denominator = std::int64_t{B.Y} - A.Y;
    if (Denominator < 0) {
      Numerator = -Numerator;
      Denominator = -Denominator;
    }
    // The first pixel it does not count for: Ax + ceil(Numerator / Denominator).
    const std::int64_t Quotient = Numerator / Denominator;
    const std::int64_t Ceiling = Quotient + (Numerator % Denominator > 0 ? 1 : 0);
    const std::int64_t End = std::clamp<std::int64_t>(A.X + Ceiling, 0, Width);
    if (End == 0)
      continue;
    Steps[0] += Down ? 1 : -1;
    Steps[static_cast<std::size_t>(End)] -= Down ? 1 : -1;
  }
  int Winding = 0;
  for (std::size_t X = 0; X < Inside.size(); ++X) {
    Winding += Steps[X];
    if (Shape.Mode == TPolyFillMode::Winding ? Winding != 0 : Winding % 2 != 0)
      Inside[X] = 1;
  }
}

void TRegionMask::RowInside(std::int32_t Y, std::span<std::uint8_t> Inside) const {
  std::fill(Inside.begin(), Inside.end(), std::uint8_t{0});
  const auto Width = static_cast<std::int64_t>(Inside.size());
  const auto Mark = [&](std::int64_t Left, std::int64_t Right) {
    for (std::int64_t X = std::max<std::int64_t>(Left, 0); X < std::min(Right, Width); ++X)
      Inside[static_cast<std::size_t>(X)] = 1;
  };
  for (const TShape& Shape : FShapes)
    switch (Shape.Kind) {
    case TShape::TKind::Polygon:
      PolygonRow(Shape, Y, Inside);
      break;
    case TShape::TKind::Ellipse: {
      const std::int64_t Row = std::int64_t{Y} - Shape.Points[0].Y;
      if (Row >= 0 && Row < static_cast<std::int64_t>(Shape.Rows.size())) {
        const TSpan& Span = Shape.Rows[static_cast<std::size_t>(Row)];
        Mark(Span.Left, Span.Right);
      }
      break;
    }
    case TShape::TKind::Rectangle:
      if (Y >= Shape.Points[0].Y && Y < Shape.Points[1].Y)
        Mark(Shape.Points[0].X, Shape.Points[1].X);
      break;
    }
}

bool TRegionMask::InEllipse(const TShape& Shape, TPoint Pixel) {
  const std::int64_t Row = std::int64_t{Pixel.Y} - Shape.Points[0].Y;
  if (Row < 0 || Row >= static_cast<std::int64_t>(Shape.Rows.size()))
    return false;
  const TSpan& Span = Shape.Rows[static_cast<std::size_t>(Row)];
  return Pixel.X >= Span.Left && Pixel.X < Span.Right;
}

TRegionMask TRegionMask::Of(const TRegionOutline& Outline, const TDpiScale& Scale) {
  TRegionMask Mask;
  for (const TRegionOutline::TPart& Part : Outline.PartsAt(Scale))
    Mask.Unite(Part.Ellipse ? Ellipse(Part.Points[0], Part.Points[1])
                            : Polygon(Part.Points, Part.Mode));
  return Mask;
}
