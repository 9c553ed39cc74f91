/*
 * Keeps the window system's timer in step with three settings: enabled, interval and handler. Each
 * setter ends in UpdateTimer, which stops the running timer and starts another only if all three
 * allow it. FEnabled is what was asked for and FTimer what really runs, so an enabled timer with
 * interval 0 or no handler simply doesn't tick.
 */
#include "toolkit/Timer.h"

#include "platform/Platform.h"
#include "toolkit/Application.h"
#include "toolkit/Exception.h"

TTimer::~TTimer() {
  Stop();
}

void TTimer::SetEnabled(bool Enabled) {
  if (Enabled == FEnabled)
    return;
  FEnabled = Enabled;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t Interval) {
  if (Interval == FInterval)
    return;
  FInterval = Interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent OnTimer) {
  FOnTimer = std::move(OnTimer);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  Stop();
  if (!FEnabled || FInterval == 0 || !FOnTimer)
    return;
  FTimer = ThePlatform().WindowSystem().StartTimer(FInterval, *this);
  if (FTimer == TTimerId::None) {
    // No ticks will come, so the timer does not claim to run.
    FEnabled = false;
    throw EOutOfResources("Not enough timers available");
  }
}

void TTimer::Stop() {
  if (FTimer == TTimerId::None)
    return;
  ThePlatform().WindowSystem().StopTimer(FTimer);
  // Makes a second Stop harmless.
  FTimer = TTimerId::None;
}

void TTimer::TimerTick() {
  ReportErrors([this] {
    if (FOnTimer)
      FOnTimer(this);
  });
}
