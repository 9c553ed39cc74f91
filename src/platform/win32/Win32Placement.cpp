#include "platform/win32/Win32Placement.h"

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Rect.h"

#include <algorithm>

namespace {

// The frame's width on each side, in device pixels at `Dpi`.
RECT FrameAt(DWORD Style, DWORD ExStyle, UINT Dpi) {
  const RECT Outer = Win32Dpi::Outer(RECT{0, 0, 0, 0}, Style, ExStyle, Dpi);
  return {-Outer.left, -Outer.top, Outer.right, Outer.bottom};
}

// Each side of a frame read as a length in units.
RECT FrameInUnits(const RECT& Frame, const TDpiScale& Scale) {
  return {Scale.ToUnits(Frame.left), Scale.ToUnits(Frame.top), Scale.ToUnits(Frame.right),
          Scale.ToUnits(Frame.bottom)};
}

} // namespace

const TMonitorPlaces& TWin32Placement::Places() {
  if (!FPlaces) {
    std::vector<TMonitor> Monitors = Win32Dpi::Monitors();
    FAllAtUnit = std::all_of(Monitors.begin(), Monitors.end(), [](const TMonitor& Monitor) {
      return TMonitorPlaces::ScaleOf(Monitor).IsUnit();
    });
    FPlaces.emplace(std::move(Monitors));
  }
  return *FPlaces;
}

TWin32Placement::TDevicePlace TWin32Placement::ToDevice(const TRect& Units, DWORD Style,
                                                        DWORD ExStyle, HWND Current) {
  const TMonitorPlaces& Monitors = Places();
  if (FAllAtUnit)
    return {ToRect(Units), USER_DEFAULT_SCREEN_DPI};
  const TMonitor* On = &Monitors.OfUnits(Units);
  if (RECT Now{}; Current != nullptr && GetWindowRect(Current, &Now)) {
    const TMonitor& Holding = Monitors.OfDevice(FromRect(Now));
    if (TMonitorPlaces::AreaInUnits(Holding).Intersects(Units))
      On = &Holding;
  }
  const TDpiScale Scale = TMonitorPlaces::ScaleOf(*On);
  const UINT Dpi = static_cast<UINT>(Scale.Dpi());
  const RECT Frame = FrameInUnits(FrameAt(Style, ExStyle, Dpi), Scale);
  const TRect Client{Units.Left + Frame.left, Units.Top + Frame.top, Units.Right - Frame.right,
                     Units.Bottom - Frame.bottom};
  const TPoint Corner = TMonitorPlaces::ToDevice(*On, {Client.Left, Client.Top});
  const RECT Device = ToRect(TRect::FromSize(Corner.X, Corner.Y, Scale.ToDevice(Client.Width()),
                                             Scale.ToDevice(Client.Height())));
  return {Win32Dpi::Outer(Device, Style, ExStyle, Dpi), Dpi};
}

TRect TWin32Placement::ToUnits(HWND Window, const TDpiScale& Scale) {
  RECT Outer{};
  GetWindowRect(Window, &Outer);
  const TMonitorPlaces& Monitors = Places();
  if (FAllAtUnit)
    return FromRect(Outer);
  RECT Client{};
  GetClientRect(Window, &Client);
  POINT Corner{0, 0};
  ClientToScreen(Window, &Corner);
  const TMonitor& On = Monitors.OfDevice(FromRect(Outer));
  const TPoint Place = TMonitorPlaces::ToUnits(On, TPoint{Corner.x, Corner.y});
  const RECT Frame =
      FrameInUnits({Corner.x - Outer.left, Corner.y - Outer.top,
                    Outer.right - Corner.x - Client.right, Outer.bottom - Corner.y - Client.bottom},
                   Scale);
  return {Place.X - Frame.left, Place.Y - Frame.top,
          Place.X + Scale.ToUnits(Client.right) + Frame.right,
          Place.Y + Scale.ToUnits(Client.bottom) + Frame.bottom};
}

TRect TWin32Placement::ForClient(const TRect& Client, DWORD Style, DWORD ExStyle,
                                 const TRect& Near) {
  const TDpiScale Scale = TMonitorPlaces::ScaleOf(Places().OfUnits(Near));
  const RECT Frame = FrameInUnits(FrameAt(Style, ExStyle, static_cast<UINT>(Scale.Dpi())), Scale);
  return {Client.Left - Frame.left, Client.Top - Frame.top, Client.Right + Frame.right,
          Client.Bottom + Frame.bottom};
}

TRect TWin32Placement::WorkArea() {
  RECT Area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Area, 0);
  return TMonitorPlaces::ToUnits(Places().Primary(), FromRect(Area));
}

TRect TWin32Placement::ScreenRect() {
  return TMonitorPlaces::AreaInUnits(Places().Primary());
}
