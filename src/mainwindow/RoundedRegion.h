#pragma once

#include "platform/Geometry.h"
#include "platform/Region.h"

#include <cstdint>

// A rectangle (right and bottom exclusive) with every corner rounded to a quarter circle of
// `Radius`, as a new window-system region owned by the caller.
TRegionHandle CreateRoundedRegion(const TRect& Rect, std::int32_t Radius);
