/*
 * Keeps a region as unscaled parts and builds the pixel mask only when given a scale, so one
 * outline can serve several scales.
 */
#include "platform/emulation/RegionOutline.h"

TRegionOutline TRegionOutline::Polygon(std::span<const TPoint> Points, TPolyFillMode Mode) {
  TRegionOutline Outline;
  Outline.FParts.push_back({false, {Points.begin(), Points.end()}, Mode});
  return Outline;
}

TRegionOutline TRegionOutline::Ellipse(TPoint Corner, TPoint OppositeCorner) {
  TRegionOutline Outline;
  Outline.FParts.push_back({true, {Corner, OppositeCorner}, {}});
  return Outline;
}

void TRegionOutline::Unite(const TRegionOutline& Other) {
  FParts.insert(FParts.end(), Other.FParts.begin(), Other.FParts.end());
}

TRegionMask TRegionOutline::At(const TDpiScale& Scale) const {
  TRegionMask Mask;
  for (const TPart& Part : FParts) {
    std::vector<TPoint> Corners;
    Corners.reserve(Part.Points.size());
    for (const TPoint Point : Part.Points)
      Corners.push_back(Scale.ToDevice(Point));
    // An ellipse part is made with two points, so both indexes exist. The corners are scaled
    // before rasterising, so the curve is stepped in device pixels instead of being stretched.
    Mask.Unite(Part.Ellipse ? TRegionMask::Ellipse(Corners[0], Corners[1])
                            : TRegionMask::Polygon(Corners, Part.Mode));
  }
  return Mask;
}
