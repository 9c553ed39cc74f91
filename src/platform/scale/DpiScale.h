#pragma once
// One window's scale: its monitor's dots per inch over Windows' 96. The program and the toolkit
// keep the 96-DPI units of their design; each window system (Windows' own, and the emulated one
// over the other backends) turns every place and length that crosses between them and the screen
// into device pixels with this, and back, and nowhere else does.
// The rule, exact in integers:
// - an edge or a length of L units lies at round(L × S) device pixels, halves rounded up: the
//   edges of a rectangle are scaled, not its size, so zones side by side stay side by side;
//   268 × 161 is 402 × 242 at 1.5 (241.5 rounded up) and 536 × 322 at 2;
// - a device pixel belongs to the unit whose span of device pixels holds it, so a hit test
//   finds the zone drawn under the pointer;
// - a device length read back in units is the nearest whole unit, and units scaled to device
//   pixels and read back are the same units again;
// - below 96 dots per inch the scale is 1 (Windows goes no lower than 100 %).
// At 96 dots per inch every conversion is the identity.

#include "platform/Geometry.h"

#include <algorithm>
#include <cstdint>

class TDpiScale {
 public:
  static constexpr std::int32_t UnitDpi = 96;

  constexpr explicit TDpiScale(std::int32_t Dpi = UnitDpi) : FDpi(std::max(Dpi, UnitDpi)) {}

  constexpr std::int32_t Dpi() const { return FDpi; }
  constexpr bool IsUnit() const { return FDpi == UnitDpi; }

  // An edge or a length in units, in device pixels.
  constexpr std::int32_t ToDevice(std::int32_t Units) const {
    return Narrow(FloorDiv(2 * std::int64_t{Units} * FDpi + UnitDpi, 2 * UnitDpi));
  }
  constexpr TPoint ToDevice(TPoint Units) const { return {ToDevice(Units.X), ToDevice(Units.Y)}; }
  constexpr TRect ToDevice(const TRect& Units) const {
    return {ToDevice(Units.Left), ToDevice(Units.Top), ToDevice(Units.Right),
            ToDevice(Units.Bottom)};
  }

  // The unit that holds a device pixel: ceil((X + 1/2) / S) - 1.
  constexpr std::int32_t UnitOf(std::int32_t Device) const {
    return Narrow(CeilDiv((2 * std::int64_t{Device} + 1) * UnitDpi, 2 * std::int64_t{FDpi}) - 1);
  }
  constexpr TPoint UnitOf(TPoint Device) const { return {UnitOf(Device.X), UnitOf(Device.Y)}; }
  // The units that hold every pixel of a device rectangle.
  constexpr TRect UnitsCovering(const TRect& Device) const {
    if (Device.IsEmpty())
      return {};
    return {UnitOf(Device.Left), UnitOf(Device.Top), UnitOf(Device.Right - 1) + 1,
            UnitOf(Device.Bottom - 1) + 1};
  }

  // A device length in units, to the nearest (halves up).
  constexpr std::int32_t ToUnits(std::int32_t Device) const {
    return Narrow(FloorDiv(2 * std::int64_t{Device} * UnitDpi + FDpi, 2 * std::int64_t{FDpi}));
  }
  // A device length in units, rounded up: what a text measured in device pixels needs.
  constexpr std::int32_t UnitsToHold(std::int32_t Device) const {
    return Narrow(CeilDiv(std::int64_t{Device} * UnitDpi, FDpi));
  }

  friend constexpr bool operator==(const TDpiScale&, const TDpiScale&) = default;

 private:
  static constexpr std::int64_t FloorDiv(std::int64_t A, std::int64_t B) {
    return A / B - (A % B != 0 && (A < 0) != (B < 0) ? 1 : 0);
  }
  static constexpr std::int64_t CeilDiv(std::int64_t A, std::int64_t B) { return -FloorDiv(-A, B); }
  static constexpr std::int32_t Narrow(std::int64_t Value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
  }

  std::int32_t FDpi;
};
