#pragma once
// Which pixels a window-system region covers, as Windows rasterises its polygon and elliptic
// regions, for every backend that keeps regions itself (the simulation, a window shape on Linux).
// Implements: polygons with alternate and winding fill, ellipses from any two opposite corners
// (degenerate boxes included), and unions of them.
// Leaves out: the other combination modes, and Windows' exact arc: along an ellipse's arc this
// covers a few pixels that Windows leaves out (16 of the main window's shape), and for an ellipse
// so thin that some of its rows hold no pixel, Windows leaves those rows undefined.

#include "platform/Geometry.h"
#include "platform/Region.h"

#include <span>
#include <vector>

class TRegionMask {
 public:
  // Pixel (x, y) is inside when the point (x, y), its top-left corner, lies inside the outline;
  // a point on an edge counts when the edge is to its left or above it (top-left rule), so
  // neighbouring polygons share no pixel.
  static TRegionMask Polygon(std::span<const TPoint> Points, TPolyFillMode Mode);
  // The box loses its last column and row. A box less than 2 pixels wide or high is a plain
  // rectangle (a box of width 0 turns into the column left of it); otherwise a pixel is inside
  // when its centre lies inside the ellipse inscribed in the reduced box.
  static TRegionMask Ellipse(TPoint Corner, TPoint OppositeCorner);

  void Unite(const TRegionMask& Other);
  bool Contains(TPoint Pixel) const;

 private:
  struct TShape {
    enum class TKind { Polygon, Ellipse, Rectangle } Kind;
    std::vector<TPoint> Points; // polygon corners; or the box's left-top and right-bottom pixels
    TPolyFillMode Mode = TPolyFillMode::Alternate;
  };
  static bool InPolygon(const TShape& Shape, TPoint Pixel);
  static bool InEllipse(const TShape& Shape, TPoint Pixel);

  std::vector<TShape> FShapes;
};
