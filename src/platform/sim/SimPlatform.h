#pragma once
// The simulated machine as one platform, for the behaviour tests.

#include "platform/Platform.h"
#include "platform/emulation/CallJournal.h"
#include "platform/sim/SimLinks.h"
#include "platform/sim/SimNotifyIcons.h"
#include "platform/sim/SimPowerService.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimWindowSystem.h"

class TSimPlatform : public TPlatform {
 public:
  TCallJournal& Journal() { return FJournal; }
  TSimWindowSystem& Windows() { return FWindows; }
  TSimPowerService& PowerSim() { return FPower; }
  TSimNotifyIcons& Tray() { return FTray; }
  TSimRegistry& RegistrySim() { return FRegistry; }
  TSimLinks& LinksSim() { return FLinks; }

  TWindowSystem& WindowSystem() override { return FWindows; }
  TNotifyIcons& NotifyIcons() override { return FTray; }
  TRegistryService& Registry() override { return FRegistry; }
  TLinkOpener& Links() override { return FLinks; }
  TPowerService& Power() override { return FPower; }

 private:
  TCallJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimNotifyIcons FTray{FJournal, FWindows};
  TSimPowerService FPower{FJournal};
  TSimRegistry FRegistry{FJournal};
  TSimLinks FLinks{FJournal};
};
