#pragma once
// Places on the screen as the program sees them, in 96-DPI units: each monitor's top-left
// corner stays where the screen has it, and a place on the monitor lies that corner plus its
// distance in units of the monitor's scale (DpiScale.h). So at 100 % the program's places are the
// screen's pixels, and on a single monitor at (0, 0) a place in units is a place in device pixels
// over the scale: 1920 × 1080 at 150 % reads as 1280 × 720. A window's Left and Top, and the
// place the program saves, are such places.
// Implements: the monitor that holds a window (the most of its rectangle, else the nearest one),
// by device pixels or by units, and the turning of places between the two.
// Leaves out: monitors whose areas in units overlap (each then reads as its own), which Windows
// also resolves by the monitor a place is nearest to.

#include "platform/Geometry.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/Monitor.h"

#include <vector>

class TMonitorPlaces {
 public:
  // `Monitors` is never empty (the display always has one).
  explicit TMonitorPlaces(std::vector<TMonitor> Monitors);

  const TMonitor& Primary() const { return FMonitors.front(); }
  // The monitor that holds the most of `Device`, else the one nearest to it.
  const TMonitor& OfDevice(const TRect& Device) const;
  // The same for a rectangle in units, against the monitors' areas in units.
  const TMonitor& OfUnits(const TRect& Units) const;

  static TDpiScale ScaleOf(const TMonitor& Monitor) { return TDpiScale(Monitor.Dpi); }
  static TRect AreaInUnits(const TMonitor& Monitor);
  static TPoint ToUnits(const TMonitor& Monitor, TPoint Device);
  static TPoint ToDevice(const TMonitor& Monitor, TPoint Units);
  // Each edge of a rectangle on the monitor, in units.
  static TRect ToUnits(const TMonitor& Monitor, const TRect& Device);

 private:
  template <typename TAreaOf>
  const TMonitor& Holding(const TRect& Rect, TAreaOf AreaOf) const;

  std::vector<TMonitor> FMonitors;
};
