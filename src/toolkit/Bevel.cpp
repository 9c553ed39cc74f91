#include "toolkit/Bevel.h"

#include "platform/Platform.h"
#include "toolkit/Canvas.h"

void TBevel::SetShape(TBevelShape Shape) {
  FShape = Shape;
  Invalidate();
}

void TBevel::Paint(TCanvas& Canvas) {
  const TWindowSystem& Windows = ThePlatform().WindowSystem();
  const TColor Shadow = Windows.SystemColor(TSystemColor::ButtonShadow);
  const TColor Light = Windows.SystemColor(TSystemColor::ButtonHighlight);
  const std::int32_t W = BoundsRect().Width(), H = BoundsRect().Height();
  if (FShape == TBevelShape::BottomLine) {
    Canvas.FillRect({0, H - 2, W, H - 1}, Shadow);
    Canvas.FillRect({0, H - 1, W, H}, Light);
    return;
  }
  // Shadow on the top and left edges, light on the bottom and right: the box looks sunk in.
  Canvas.FillRect({0, 0, W, 1}, Shadow);
  Canvas.FillRect({0, 0, 1, H}, Shadow);
  Canvas.FillRect({0, H - 1, W, H}, Light);
  Canvas.FillRect({W - 1, 0, W, H}, Light);
}
