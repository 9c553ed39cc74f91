#pragma once
// The images of the main window's strips, by index, and drawing one on the zone that sent an
// event.

#include "mainwindow/MainWindow.h"

#include <cstdint>

namespace OnOffImage { // OnOffbuttons
inline constexpr std::int32_t Running = 0, Stopped = 1, RunningHover = 2, StoppedHover = 3;
// The picture of the countdown's state, plain or under the pointer.
constexpr std::int32_t Of(bool Runs, bool Hover = false) {
  if (Hover)
    return Runs ? RunningHover : StoppedHover;
  return Runs ? Running : Stopped;
}
} // namespace OnOffImage
namespace ArrowImage { // MinButtons
inline constexpr std::int32_t Up = 0, UpHover = 1, Down = 2, DownHover = 3, DownPressed = 4,
                              UpPressed = 5;
}
namespace CloseImage { // CloseButtons
inline constexpr std::int32_t Hide = 0, HidePressed = 1, HideHover = 2, Close = 3, ClosePressed = 4,
                              CloseHover = 5;
}
namespace AboutImage { // AboutButtons
inline constexpr std::int32_t Normal = 0, Hover = 1;
}

// DrawButtonImage on the canvas of the zone that sent the event.
void DrawOnZone(TObject* Sender, const TImageList& List, std::int32_t Index);
