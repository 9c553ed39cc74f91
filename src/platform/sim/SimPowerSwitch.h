#pragma once
// The simulated machine's power switch.
// Implements: whether the user's account may power the computer off (it may unless told), powering
// off when it may (counted; the machine stays on for the test), and a hold that keeps the system
// awake, granted at once and kept until let go.
// Leaves out: a hold refused at once or later, and the system ever going to sleep.

#include "platform/emulation/PowerSwitch.h"

class TSimPowerSwitch : public TPowerSwitch {
 public:
  void SetAccountMayShutDown(bool May) { FAccountMayShutDown = May; }
  // How many times the computer started to power off.
  int ShutdownsStarted() const { return FShutdownsStarted; }
  bool SystemKeptAwake() const { return FKeptAwake; }

  bool AccountMayPowerOff() const override { return FAccountMayShutDown; }
  bool PowerOff() override {
    if (FAccountMayShutDown)
      ++FShutdownsStarted;
    return FAccountMayShutDown;
  }
  bool KeepAwake() override {
    FKeptAwake = true;
    return true;
  }
  void LetSleep() override { FKeptAwake = false; }
  bool KeepingAwake() const override { return FKeptAwake; }

 private:
  bool FAccountMayShutDown = true;
  int FShutdownsStarted = 0;
  bool FKeptAwake = false;
};
