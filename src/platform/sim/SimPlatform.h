#pragma once
// The simulated machine as one platform, for the behaviour tests.

#include "platform/Platform.h"
#include "platform/emulation/CallJournal.h"
#include "platform/emulation/EmulatedLinks.h"
#include "platform/emulation/EmulatedPower.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimNotifyIcons.h"
#include "platform/sim/SimPowerSwitch.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimWindowSystem.h"

class TSimPlatform : public TPlatform {
 public:
  TCallJournal& Journal() { return FJournal; }
  TSimWindowSystem& Windows() { return FWindows; }
  TSimPowerSwitch& PowerSim() { return FPowerSwitch; }
  TEmulatedPower& EmulatedPower() { return FPower; }
  TSimNotifyIcons& Tray() { return FTray; }
  TSimRegistry& RegistrySim() { return FRegistry; }
  TSimBrowser& Browser() { return FBrowser; }

  TWindowSystem& WindowSystem() override { return FWindows; }
  TNotifyIcons& NotifyIcons() override { return FTray; }
  TRegistryService& Registry() override { return FRegistry; }
  TLinkOpener& Links() override { return FLinks; }
  TPowerService& Power() override { return FPower; }

 private:
  TCallJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimNotifyIcons FTray{FJournal, FWindows};
  TSimPowerSwitch FPowerSwitch;
  TEmulatedPower FPower{FPowerSwitch, &FJournal};
  TSimRegistry FRegistry{FJournal};
  TSimBrowser FBrowser;
  TEmulatedLinks FLinks{FBrowser, &FJournal};
};
