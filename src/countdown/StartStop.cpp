// Starting and stopping the countdown, from the round button or the tray icon's right button.

#include "mainwindow/SkinImages.h"
#include "mainwindow/TrayIcon.h"
#include "toolkit/Application.h"

void TFTimer::lbOnOffMouseUp(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {
  // Enabling starts a fresh second; the time is kept as it was, and never looked at.
  SetCounting(!Timer1->Enabled());
  ShowCountdownState();
}

void TFTimer::ShowCountdownState() {
  const bool Running = Timer1->Enabled();
  OnOffbuttons->GetBitmap(OnOffImage::Of(Running), Image2->Picture());
  Image2->Repaint(); // at once: it covers the hover picture under the pointer too
  ChangeTrayIcon(Running ? Icon() : Application->Icon(), Running ? "Stop" : "Start");
}

bool TFTimer::ShowsRunning() const {
  // The tray record holds what the on/off picture shows too: both change together.
  return TrayIconData.hIcon == Icon();
}
