#include "platform/emulation/DoubleClicks.h"

#include "platform/WindowsValues.h"

namespace {

using namespace WinValues;

// The rectangle's left and top edges are `Width / 2` before the first press, its right and
// bottom ones just before `Width / 2` after it.
bool Near(std::int32_t First, std::int32_t Second) {
  const std::int32_t Half = TDoubleClicks::Width / 2;
  return Second >= First - Half && Second < First + Half;
}

} // namespace

bool TDoubleClicks::Press(TMouseButton Button, std::uint32_t At, TPoint Where) {
  const bool Double = FFirst && FFirst->Button == Button &&
                      static_cast<std::uint32_t>(At - FFirst->At) <= TimeMs &&
                      Near(FFirst->Where.X, Where.X) && Near(FFirst->Where.Y, Where.Y);
  if (Double)
    FFirst.reset();
  else
    FFirst = TPress{Button, At, Where};
  return Double;
}

std::uint32_t TTrayPointer::Button(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                                   TPoint Where) {
  // The press, the release and the double-click of each button, in TMouseButton's order.
  static constexpr std::uint32_t Messages[3][3] = {{WmLButtonDown, WmLButtonUp, WmLButtonDblClk},
                                                   {WmRButtonDown, WmRButtonUp, WmRButtonDblClk},
                                                   {WmMButtonDown, WmMButtonUp, WmMButtonDblClk}};
  const std::uint32_t(&Of)[3] = Messages[static_cast<int>(Button)];
  if (Action == TButtonAction::Up)
    return Of[1];
  return FPresses.Press(Button, At, Where) ? Of[2] : Of[0];
}

std::array<std::uint32_t, 2> TTrayPointer::Click(TMouseButton Button, std::uint32_t At,
                                                 TPoint Where) {
  const std::uint32_t Press = this->Button(Button, TButtonAction::Down, At, Where);
  return {Press, this->Button(Button, TButtonAction::Up, At, Where)};
}
