// Setting the time with the hours and minutes arrows.

#include "mainwindow/SkinImages.h"

void TFTimer::lbHourUpMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::UpPressed);
}

void TFTimer::lbHourDownMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                  std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::DownPressed);
}

void TFTimer::lbMinUpMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::UpPressed);
}

void TFTimer::lbMinDownMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                 std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::DownPressed);
}

// The release shows the normal picture, not the hover one, although the pointer is usually
// still over the zone.
void TFTimer::lbMinUpMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                             std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::Up);
}

void TFTimer::lbMinDownMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::Down);
}
