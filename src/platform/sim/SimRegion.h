#pragma once
// A simulated window-system region: polygons (with their fill mode), ellipses and rectangles,
// united. A pixel belongs to the region when its centre lies inside one of the shapes.

#include "platform/Geometry.h"
#include "platform/Region.h"

#include <vector>

class TSimRegion {
 public:
  static TSimRegion Polygon(std::vector<TPoint> Points, TPolyFillMode Mode);
  // The ellipse inscribed in the box with these two opposite corners.
  static TSimRegion Ellipse(TPoint Corner, TPoint OppositeCorner);

  void Unite(const TSimRegion& Other);
  bool Contains(TPoint Pixel) const;

 private:
  struct TShape {
    enum class TKind { Polygon, Ellipse } Kind;
    std::vector<TPoint> Points; // polygon corners, or the ellipse's box as two corners
    TPolyFillMode Mode = TPolyFillMode::Alternate;
  };
  static bool InPolygon(const TShape& Shape, double X, double Y);
  static bool InEllipse(const TShape& Shape, double X, double Y);

  std::vector<TShape> FShapes;
};
