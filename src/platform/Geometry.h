#pragma once
// Points, rectangles and colours as every layer uses them: screen or client pixels, 32-bit signed.

#include <algorithm>
#include <cstdint>

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom are exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  // The far edges stop at the ends of the range: a stored position may lie anywhere in it.
  static constexpr TRect FromSize(std::int32_t Left, std::int32_t Top, std::int32_t Width,
                                  std::int32_t Height) {
    return {Left, Top, Edge(Left, Width), Edge(Top, Height)};
  }
  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint P) const {
    return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
  }
  constexpr bool Intersects(const TRect& R) const { return !Intersection(R).IsEmpty(); }
  constexpr TRect Intersection(const TRect& R) const {
    return {std::max(Left, R.Left), std::max(Top, R.Top), std::min(Right, R.Right),
            std::min(Bottom, R.Bottom)};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr TRect Union(const TRect& R) const {
    if (IsEmpty())
      return R;
    if (R.IsEmpty())
      return *this;
    return {std::min(Left, R.Left), std::min(Top, R.Top), std::max(Right, R.Right),
            std::max(Bottom, R.Bottom)};
  }
  constexpr TRect Offset(std::int32_t Dx, std::int32_t Dy) const {
    return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy};
  }
  friend bool operator==(const TRect&, const TRect&) = default;

 private:
  static constexpr std::int32_t Edge(std::int32_t Start, std::int32_t Size) {
    const std::int64_t End = std::int64_t{Start} + Size;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(End, INT32_MIN, INT32_MAX));
  }
};

struct TColor {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const TColor&, const TColor&) = default;
};

namespace Colors {
inline constexpr TColor Black{0, 0, 0};
inline constexpr TColor White{255, 255, 255};
} // namespace Colors
