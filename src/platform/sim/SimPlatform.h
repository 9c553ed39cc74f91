#pragma once
// The simulated machine as one platform, for the behaviour tests.

#include "platform/Platform.h"
#include "platform/sim/SimJournal.h"
#include "platform/sim/SimPowerService.h"
#include "platform/sim/SimWindowSystem.h"

class TSimPlatform : public TPlatform {
 public:
  TSimJournal& Journal() { return FJournal; }
  TSimWindowSystem& Windows() { return FWindows; }
  TSimPowerService& PowerSim() { return FPower; }

  TWindowSystem& WindowSystem() override { return FWindows; }
  TPowerService& Power() override { return FPower; }

 private:
  TSimJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimPowerService FPower{FJournal};
};
