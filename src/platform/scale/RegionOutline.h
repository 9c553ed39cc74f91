#pragma once
// A window-system region as the program made it: polygons and ellipses in 96-DPI units, united.
// A window system makes its shape from the corners scaled as edges are (DpiScale.h), not from the
// pixels at 100 %, and again when the scale changes: a shape at 200 % has the smooth outline of
// its own size.

#include "platform/Geometry.h"
#include "platform/Region.h"
#include "platform/scale/DpiScale.h"

#include <span>
#include <vector>

class TRegionOutline {
 public:
  struct TPart {
    bool Ellipse = false;
    std::vector<TPoint> Points; // a polygon's corners, or the ellipse's two corners
    TPolyFillMode Mode = TPolyFillMode::Alternate;
  };

  static TRegionOutline Polygon(std::span<const TPoint> Points, TPolyFillMode Mode);
  static TRegionOutline Ellipse(TPoint Corner, TPoint OppositeCorner);

  void Unite(const TRegionOutline& Other);
  // The parts, their corners in device pixels at the scale.
  std::vector<TPart> PartsAt(const TDpiScale& Scale) const;

 private:
  std::vector<TPart> FParts;
};
