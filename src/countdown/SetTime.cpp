// Setting the time with the hours and minutes arrows: a press pauses the countdown and makes
// one step, its release lets the countdown go on as it was and records the time now shown as
// the last set time.

#include "countdown/TimeSteps.h"
#include "mainwindow/SkinImages.h"

void TFTimer::PauseForArrow(TObject* Sender, std::int32_t PressedImage) {
  PauseCountdown();
  DrawOnZone(Sender, *MinButtons, PressedImage);
}

void TFTimer::lbHourUpMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                std::int32_t) {
  PauseForArrow(Sender, ArrowImage::UpPressed);
  HoursUp(FHours);
  UpdateDisplay();
}

void TFTimer::lbHourDownMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                  std::int32_t) {
  PauseForArrow(Sender, ArrowImage::DownPressed);
  HoursDown(FHours);
  UpdateDisplay();
}

void TFTimer::lbMinUpMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  PauseForArrow(Sender, ArrowImage::UpPressed);
  MinutesUp(FHours, FMinutes);
  UpdateDisplay();
}

void TFTimer::lbMinDownMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                 std::int32_t) {
  PauseForArrow(Sender, ArrowImage::DownPressed);
  MinutesDown(FHours, FMinutes);
  UpdateDisplay();
}

void TFTimer::ResumeAfterArrow(TObject* Sender, std::int32_t NormalImage) {
  // A countdown that ran goes on with a fresh second; the part of a second before the press is
  // dropped.
  ResumeCountdown();
  // The normal picture, not the hover one, although the pointer is usually still there.
  DrawOnZone(Sender, *MinButtons, NormalImage);
  FTimeText = lbHour->Caption() + ":" + lbMin->Caption();
}

void TFTimer::lbMinUpMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                             std::int32_t) {
  ResumeAfterArrow(Sender, ArrowImage::Up);
}

void TFTimer::lbMinDownMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  ResumeAfterArrow(Sender, ArrowImage::Down);
}
