#pragma once

#include "platform/Geometry.h"

#include <cstdint>

// A monitor: where it lies on the screen, in device pixels, and its dots per inch (96 at 100 %).
struct TMonitor {
  TRect Area;
  std::int32_t Dpi = 96;
  friend bool operator==(const TMonitor&, const TMonitor&) = default;
};
