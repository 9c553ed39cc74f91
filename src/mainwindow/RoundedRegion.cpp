#include "mainwindow/RoundedRegion.h"

#include "platform/Platform.h"

#include <array>

TRegionHandle CreateRoundedRegion(const TRect& Rect, std::int32_t Radius) {
  TWindowSystem& Windows = ThePlatform().WindowSystem();
  const std::int32_t L = Rect.Left, T = Rect.Top, Rt = Rect.Right, B = Rect.Bottom, A = Radius;
  // The rectangle with each corner cut off by a 45-degree chamfer...
  const std::array<TPoint, 8> Chamfered = {{{L + A, T},
                                            {L, T + A},
                                            {L, B - A},
                                            {L + A, B},
                                            {Rt - A, B},
                                            {Rt, B - A},
                                            {Rt, T + A},
                                            {Rt - A, T}}};
  const TRegionHandle Region = Windows.CreatePolygonRegion(Chamfered, TPolyFillMode::Winding);
  // ...filled out to the arc by the circle in each corner, which touches both ends of its
  // chamfer: top-left, bottom-left, bottom-right, top-right.
  const std::array<TRegionHandle, 4> Corners = {
      Windows.CreateEllipticRegion({L, T}, {L + 2 * A, T + 2 * A}),
      Windows.CreateEllipticRegion({L, B}, {L + 2 * A, B - 2 * A}),
      Windows.CreateEllipticRegion({Rt, B}, {Rt - 2 * A, B - 2 * A}),
      Windows.CreateEllipticRegion({Rt, T}, {Rt - 2 * A, T + 2 * A})};
  for (const TRegionHandle Corner : Corners)
    Windows.CombineRegion(Region, Region, Corner, TRegionCombine::Or);
  for (const TRegionHandle Corner : Corners)
    Windows.DeleteRegion(Corner);
  return Region;
}
