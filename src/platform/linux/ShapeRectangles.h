#pragma once
// A window's shape as the X shape extension takes it: the pixels of a region, within the window,
// as rectangles; and the pixels outside it the same way.
// Implements: each row's runs of inside pixels, and the rows below that have the same runs
// merged into one band, so a rounded window is a few dozen rectangles, not a row each.
// Leaves out: merging runs across rows that differ (the extension takes any set of
// rectangles; fewer would only save a few bytes of one request).

#include "platform/Geometry.h"
#include "platform/emulation/RegionMask.h"

#include <cstdint>
#include <vector>

// The rectangles, in window coordinates, sorted by their top and then their left edge (the
// order the extension calls YXBanded), none empty or overlapping another.
std::vector<TRect> ShapeRectangles(const TRegionMask& Mask, std::int32_t Width,
                                   std::int32_t Height);
// The same for the window's pixels outside the region.
std::vector<TRect> ShapeGaps(const TRegionMask& Mask, std::int32_t Width, std::int32_t Height);
