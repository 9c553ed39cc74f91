#pragma once
// Windows' double-click rule for the tray icon's presses, and the mouse messages that Windows'
// shell sends the icon's window for them, as the emulated notification icons apply them to the
// clicks of every tray (EmulatedNotifyIcons.h).
// Implements: a press of the same button as the press before, no more than the double-click time
// (500 ms, Windows' default) after it and inside the double-click rectangle (4 x 4 pixels
// centred on the first press) is a double-click; the press after a double-click starts afresh.
// Times wrap at 2^32 ms, as a message's time does.
// Leaves out: a double-click time or rectangle of the user's choice.

#include "platform/Geometry.h"
#include "platform/Pointer.h"

#include <array>
#include <cstdint>
#include <optional>

class TDoubleClicks {
 public:
  static constexpr std::uint32_t TimeMs = 500;
  static constexpr std::int32_t Width = 4; // and height

  // Whether the press of `Button` at `At` (ms) and `Where` (on the screen) is the second of a
  // double-click; remembered as the first of one when it is not.
  bool Press(TMouseButton Button, std::uint32_t At, TPoint Where);
  // The next press starts afresh, as after a long pause.
  void Forget() { FFirst.reset(); }

 private:
  struct TPress {
    TMouseButton Button;
    std::uint32_t At;
    TPoint Where;
  };
  std::optional<TPress> FFirst;
};

// The tray icon's pointer as the mouse messages of the icon's callback (WM_LBUTTONDOWN...).
class TTrayPointer {
 public:
  // A press or a release on the icon, where the tray passes each on: its message, the press's a
  // double-click's (WM_LBUTTONDBLCLK...) by the rule.
  std::uint32_t Button(TMouseButton Button, TButtonAction Action, std::uint32_t At, TPoint Where);
  // A whole click, where the tray reports only those: the press's message, then the release's.
  std::array<std::uint32_t, 2> Click(TMouseButton Button, std::uint32_t At, TPoint Where);
  void Forget() { FPresses.Forget(); }

 private:
  TDoubleClicks FPresses;
};
