/*
 * Keeps a region as a list of parts in units; uniting appends the other's parts without merging
 * shapes.
 */
#include "platform/scale/RegionOutline.h"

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

std::vector<TRegionOutline::TPart> TRegionOutline::PartsAt(const TDpiScale& Scale) const {
  // Scales a copy: the stored corners stay in units, so a later scale starts from them and not
  // from rounded pixels.
  std::vector<TPart> Scaled = FParts;
  for (TPart& Part : Scaled)
    for (TPoint& Point : Part.Points)
      Point = Scale.ToDevice(Point);
  return Scaled;
}
