#pragma once
// The simulated machine as one platform, for the behaviour tests.

#include "platform/Platform.h"
#include "platform/emulation/CallJournal.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/sim/SimLinks.h"
#include "platform/sim/SimNotifyIcons.h"
#include "platform/sim/SimPowerService.h"
#include "platform/sim/SimSettingsStore.h"
#include "platform/sim/SimWindowSystem.h"

class TSimPlatform : public TPlatform {
 public:
  TCallJournal& Journal() { return FJournal; }
  TSimWindowSystem& Windows() { return FWindows; }
  TSimPowerService& PowerSim() { return FPower; }
  TSimNotifyIcons& Tray() { return FTray; }
  TSimSettingsStore& RegistrySim() { return FSettings; }
  TSimLinks& LinksSim() { return FLinks; }

  TWindowSystem& WindowSystem() override { return FWindows; }
  TNotifyIcons& NotifyIcons() override { return FTray; }
  TEmulatedRegistry& Registry() override { return FRegistry; }
  TLinkOpener& Links() override { return FLinks; }
  TPowerService& Power() override { return FPower; }

 private:
  TCallJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimNotifyIcons FTray{FJournal, FWindows};
  TSimPowerService FPower{FJournal};
  TSimSettingsStore FSettings;
  TEmulatedRegistry FRegistry{FSettings, &FJournal};
  TSimLinks FLinks{FJournal};
};
