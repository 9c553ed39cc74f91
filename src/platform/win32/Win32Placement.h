#pragma once
// Where windows lie on Windows, between the program's 96-DPI units and the screen's pixels: the
// rules of scale/MonitorPlaces.h over Windows' own monitors, with each frame as Windows draws it
// at the monitor's DPI.
// Implements: a window's outer rectangle in units and in device pixels, both ways (a window's
// size scaled apart from its place, so its device size does not depend on where it lies), the
// work area and the screen in units, and a frame around a client area in units. Leaves out:
// keeping the monitors across a change of the display until told (Forget).

#include "platform/Geometry.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/MonitorPlaces.h"

#include <windows.h>

#include <optional>

class TWin32Placement {
 public:
  struct TDevicePlace {
    RECT Outer;
    UINT Dpi;
  };

  // The monitors or their DPI changed: they are read again at the next use.
  void Forget() { FPlaces.reset(); }

  // Where a window of these styles whose outer rectangle in units is `Units` lies. A window
  // that lies on a monitor (`Current`) stays on it while `Units` still reaches into it, so a
  // drag over the gap between two monitors' areas in units goes on following the pointer.
  TDevicePlace ToDevice(const TRect& Units, DWORD Style, DWORD ExStyle, HWND Current = nullptr);
  // A window's outer rectangle in units, its size at `Scale` (the window's own).
  TRect ToUnits(HWND Window, const TDpiScale& Scale);
  // The outer rectangle in units of a window whose client area in units is `Client`, on the
  // monitor that holds `Near`.
  TRect ForClient(const TRect& Client, DWORD Style, DWORD ExStyle, const TRect& Near);
  TRect WorkArea();
  TRect ScreenRect();
  TDpiScale PrimaryScale() { return TMonitorPlaces::ScaleOf(Places().Primary()); }

 private:
  const TMonitorPlaces& Places();

  std::optional<TMonitorPlaces> FPlaces;
  bool FAllAtUnit = true; // every monitor at 96 DPI: units are the screen's pixels
};
