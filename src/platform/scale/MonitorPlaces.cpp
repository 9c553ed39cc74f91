/*
 * Chooses the monitor a rectangle belongs to and converts places between device pixels and that
 * monitor's units. Each monitor keeps its top-left corner at the same numbers in both systems, and
 * only distances from that corner are scaled. Holding makes the choice for both systems, given a
 * function that says which area each monitor has there.
 */
#include "platform/scale/MonitorPlaces.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

std::int64_t AreaOfOverlap(const TRect& A, const TRect& B) {
  const TRect Common = A.Intersection(B);
  return Common.IsEmpty() ? 0 : std::int64_t{Common.Width()} * Common.Height();
}

// How far the rectangle's middle lies from the area, squared.
std::int64_t DistanceSquared(const TRect& Rect, const TRect& Area) {
  const std::int64_t X = (std::int64_t{Rect.Left} + Rect.Right) / 2;
  const std::int64_t Y = (std::int64_t{Rect.Top} + Rect.Bottom) / 2;
  // Right and bottom edges lie outside the area: with an area from 0 to 100, a middle at 100 is 1
  // away and one at 99 is 0.
  const std::int64_t Dx = X < Area.Left ? Area.Left - X : X >= Area.Right ? X - Area.Right + 1 : 0;
  const std::int64_t Dy = Y < Area.Top ? Area.Top - Y : Y >= Area.Bottom ? Y - Area.Bottom + 1 : 0;
  return Dx * Dx + Dy * Dy;
}

} // namespace

TMonitorPlaces::TMonitorPlaces(std::vector<TMonitor> Monitors) : FMonitors(std::move(Monitors)) {
  if (FMonitors.empty())
    std::abort(); // a display always has a monitor
}

template <typename TAreaOf>
const TMonitor& TMonitorPlaces::Holding(const TRect& Rect, TAreaOf AreaOf) const {
  // Only a strictly larger overlap replaces the best, so the earlier monitor wins a tie.
  const TMonitor* Best = &FMonitors.front();
  std::int64_t Most = 0;
  for (const TMonitor& Monitor : FMonitors)
    if (const std::int64_t Overlap = AreaOfOverlap(Rect, AreaOf(Monitor)); Overlap > Most) {
      Most = Overlap;
      Best = &Monitor;
    }
  if (Most > 0)
    return *Best;
  // Reached when the rectangle overlaps no monitor, as an empty one does; the nearest area is then
  // taken, again the earlier on a tie.
  std::int64_t Nearest = DistanceSquared(Rect, AreaOf(*Best));
  for (const TMonitor& Monitor : FMonitors)
    if (const std::int64_t Distance = DistanceSquared(Rect, AreaOf(Monitor)); Distance < Nearest) {
      Nearest = Distance;
      Best = &Monitor;
    }
  return *Best;
}

const TMonitor& TMonitorPlaces::OfDevice(const TRect& Device) const {
  return Holding(Device, [](const TMonitor& Monitor) { return Monitor.Area; });
}

const TMonitor& TMonitorPlaces::OfUnits(const TRect& Units) const {
  // Areas in units can leave gaps: a monitor from 0 to 3840 at 192 DPI ends at 1920, though its
  // neighbour still starts at 3840. A rectangle in between goes to the nearest.
  return Holding(Units, [](const TMonitor& Monitor) { return AreaInUnits(Monitor); });
}

TRect TMonitorPlaces::AreaInUnits(const TMonitor& Monitor) {
  return ToUnits(Monitor, Monitor.Area);
}

TPoint TMonitorPlaces::ToUnits(const TMonitor& Monitor, TPoint Device) {
  const TDpiScale Scale = ScaleOf(Monitor);
  const TPoint Corner{Monitor.Area.Left, Monitor.Area.Top};
  // With a corner at 1920 and 144 DPI, device 2220 is 300 from the corner, 200 units, so 2120.
  return {Corner.X + Scale.ToUnits(Device.X - Corner.X),
          Corner.Y + Scale.ToUnits(Device.Y - Corner.Y)};
}

TPoint TMonitorPlaces::ToDevice(const TMonitor& Monitor, TPoint Units) {
  const TDpiScale Scale = ScaleOf(Monitor);
  const TPoint Corner{Monitor.Area.Left, Monitor.Area.Top};
  return {Corner.X + Scale.ToDevice(Units.X - Corner.X),
          Corner.Y + Scale.ToDevice(Units.Y - Corner.Y)};
}

TRect TMonitorPlaces::ToUnits(const TMonitor& Monitor, const TRect& Device) {
  // Corners are converted rather than the size, so rectangles that share an edge still share it.
  const TPoint TopLeft = ToUnits(Monitor, TPoint{Device.Left, Device.Top});
  const TPoint BottomRight = ToUnits(Monitor, TPoint{Device.Right, Device.Bottom});
  return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}
