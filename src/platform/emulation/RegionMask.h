#pragma once
// Which pixels a window-system region covers, as Windows rasterises its polygon and elliptic
// regions, for every backend that keeps regions itself (the simulation, a window shape on Linux).
// Implements: polygons with alternate and winding fill, ellipses from any two opposite corners
// (degenerate boxes included), and unions of them.
// Leaves out: the other combination modes; an ellipse so thin that the stepping skips some of its
// rows, which Windows leaves undefined (here they take the span of the row nearer the middle);
// boxes beyond what a screen holds (an ellipse keeps a span for each of its rows).

#include "platform/Geometry.h"
#include "platform/Region.h"
#include "platform/scale/RegionOutline.h"

#include <cstdint>
#include <span>
#include <vector>

class TRegionMask {
 public:
  // Pixel (x, y) is inside when the point (x, y), its top-left corner, lies inside the outline;
  // a point on an edge counts when the edge is to its left or above it (top-left rule), so
  // neighbouring polygons share no pixel.
  static TRegionMask Polygon(std::span<const TPoint> Points, TPolyFillMode Mode);
  // The box loses its last column and row. A box less than 2 pixels wide or high is a plain
  // rectangle (a box of width 0 turns into the column left of it); otherwise each row is the
  // span that an error-stepping ellipse rasteriser gives, from the middle row outwards, mirrored
  // above the middle: the same pixels as Windows'.
  static TRegionMask Ellipse(TPoint Corner, TPoint OppositeCorner);
  // The outline's parts at the scale, united.
  static TRegionMask Of(const TRegionOutline& Outline, const TDpiScale& Scale);

  void Unite(const TRegionMask& Other);
  bool Contains(TPoint Pixel) const;
  // Which pixels of row `Y` from x 0 to `Inside.size()` are inside (1) or not (0): the same as
  // Contains for each, in one pass over the row's edges instead of all of them for each pixel.
  void RowInside(std::int32_t Y, std::span<std::uint8_t> Inside) const;

 private:
  struct TSpan {
    std::int32_t Left, Right; // Right excluded
  };
  struct TShape {
    enum class TKind { Polygon, Ellipse, Rectangle } Kind;
    std::vector<TPoint> Points; // polygon corners; or the box's left-top and right-bottom pixels
    TPolyFillMode Mode = TPolyFillMode::Alternate;
    std::vector<TSpan> Rows; // an ellipse's, from the box's top row down
  };
  static std::vector<TSpan> EllipseRows(std::int64_t Left, std::int64_t Right, std::int64_t Height);
  static bool InPolygon(const TShape& Shape, TPoint Pixel);
  static void PolygonRow(const TShape& Shape, std::int64_t Y, std::span<std::uint8_t> Inside);
  static bool InEllipse(const TShape& Shape, TPoint Pixel);

  std::vector<TShape> FShapes;
};
