#pragma once
// The periodic timer: ticks every Interval milliseconds while enabled, on the thread of the
// message loop. Each enabling starts a fresh period; setting the state it already has changes
// nothing.

#include "platform/WindowSystem.h"
#include "toolkit/Component.h"
#include "toolkit/Events.h"

#include <cstdint>

class TTimer : public TComponent, private TTimerClient {
 public:
  TTimer() = default;
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  // Raises EOutOfResources when the window system has no timer left; the timer then stays
  // disabled.
  void SetEnabled(bool Enabled);
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t Interval);
  void SetOnTimer(TNotifyEvent OnTimer);

 private:
  void UpdateTimer();
  void Stop();
  void TimerTick() override;

  bool FEnabled = false;
  std::uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
  TTimerId FTimer = TTimerId::None; // the window system's timer while one runs
};
