// The countdown's tick, its display, and its pause while a press on an arrow or on the close
// button lasts; the system is kept awake exactly while the countdown runs.

#include "app/Forms.h"
#include "countdown/TwoDigits.h"
#include "mainwindow/MainWindow.h"

#include <limits>

namespace {

// One less, but never below the smallest value: a stored time far out of range still ends up
// negative, so the countdown still expires.
std::int32_t OneLess(std::int32_t Value) {
  return Value == std::numeric_limits<std::int32_t>::min() ? Value : Value - 1;
}

} // namespace

void TFTimer::Timer1Timer(TObject*) {
  FSeconds = OneLess(FSeconds);
  if (FSeconds < 0) {
    FSeconds = 59;
    FMinutes = OneLess(FMinutes);
  }
  // Tested at every tick, not only after a borrow, so a stored negative value counts too.
  if (FMinutes < 0) {
    FMinutes = 59;
    FHours = OneLess(FHours);
  }
  if (FHours < 0) {
    // Expired: the display keeps showing 00:00:00 while the window closes and powers off.
    SetCounting(false);
    FShutdownPending = true;
    Close();
    return;
  }
  UpdateDisplay();
}

void TFTimer::UpdateDisplay() {
  lbHour->SetCaption(TwoDigits(FHours));
  lbMin->SetCaption(TwoDigits(FMinutes));
  lbSec->SetCaption(TwoDigits(FSeconds));
  // The last minute brings a hidden (or minimised) window back, in front of the others.
  if (FHours == 0 && FMinutes == 0 && (!FTimer->Visible() || FTimer->Minimized())) {
    FTimer->Show();
    FTimer->BringToFront();
  }
}

void TFTimer::PauseCountdown() {
  FWasRunning = Timer1->Enabled();
  SetCounting(false);
  FPaused = true;
}

void TFTimer::ResumeCountdown() {
  FPaused = false;
  SetCounting(FWasRunning);
}

void TFTimer::SetCounting(bool Counting) {
  try {
    Timer1->SetEnabled(Counting);
  } catch (...) {
    // No timer was left: the countdown stands still, and the on/off button and the tray icon
    // must say so, or the next click would stop what does not run. The error goes on to the
    // report.
    FKeepAwake.Hold(Timer1->Enabled());
    if (ShowsRunning() != CountdownRuns())
      ShowCountdownState();
    throw;
  }
  FKeepAwake.Hold(Timer1->Enabled());
}
