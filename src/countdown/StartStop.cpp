// Starting and stopping the countdown, from the round button or the tray icon's right button.

#include "mainwindow/SkinImages.h"
#include "mainwindow/TrayIcon.h"
#include "toolkit/Application.h"

void TFTimer::lbOnOffMouseUp(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {
  if (FPaused) {
    // The tray icon's right button while the close question is open: the countdown stays held
    // until the question closes, and the toggle decides what it does then. The pictures say so,
    // so that they never show a countdown that will not run, or hide one that will.
    FWasRunning = !FWasRunning;
  } else {
    // Enabling starts a fresh second; the time is kept as it was, and never looked at.
    SetCounting(!Timer1->Enabled());
  }
  ShowCountdownState();
}

void TFTimer::ShowCountdownState() {
  const bool Running = CountdownRuns();
  OnOffbuttons->GetBitmap(OnOffImage::Of(Running), Image2->Picture());
  Image2->Repaint(); // at once: it covers the hover picture under the pointer too
  ChangeTrayIcon(Running ? Icon() : Application->Icon(), Running ? "Stop" : "Start");
}

bool TFTimer::ShowsRunning() const {
  // The tray record holds what the on/off picture shows too: both change together.
  return TrayIconData.hIcon == Icon();
}
