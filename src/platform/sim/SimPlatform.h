#pragma once
// The simulated machine as one platform, for the behaviour tests: the emulated notification
// icons over its tray.

#include "platform/Platform.h"
#include "platform/emulation/EmulatedLinks.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/emulation/EmulatedPower.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/emulation/journal/CallJournal.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimPowerSwitch.h"
#include "platform/sim/SimSettingsStore.h"
#include "platform/sim/SimTrayHost.h"
#include "platform/sim/SimWindowSystem.h"

// The simulated window system's icons, which are known by their names only.
class TSimIconNames : public TIconLookup {
 public:
  explicit TSimIconNames(const TSimWindowSystem& Windows) : FWindows(Windows) {}
  std::span<const std::uint8_t> IcoOf(TIconHandle) const override { return {}; }
  std::string NameOf(TIconHandle Icon) const override { return FWindows.IconName(Icon); }

 private:
  const TSimWindowSystem& FWindows;
};

class TSimPlatform : public TPlatform {
 public:
  TCallJournal& Journal() { return FJournal; }
  TSimWindowSystem& Windows() { return FWindows; }
  TSimPowerSwitch& PowerSim() { return FPowerSwitch; }
  TEmulatedPower& EmulatedPower() { return FPower; }
  TSimTrayHost& Tray() { return FTray; }
  TSimSettingsStore& RegistrySim() { return FSettings; }
  TSimBrowser& Browser() { return FBrowser; }

  TWindowSystem& WindowSystem() override { return FWindows; }
  TEmulatedNotifyIcons& NotifyIcons() override { return FNotifyIcons; }
  TEmulatedRegistry& Registry() override { return FRegistry; }
  TLinkOpener& Links() override { return FLinks; }
  TPowerService& Power() override { return FPower; }

 private:
  TCallJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimIconNames FIconNames{FWindows};
  TSimTrayHost FTray;
  TEmulatedNotifyIcons FNotifyIcons{FWindows, FTray, FIconNames, &FJournal};
  TSimPowerSwitch FPowerSwitch;
  TEmulatedPower FPower{FPowerSwitch, &FJournal};
  TSimSettingsStore FSettings;
  TEmulatedRegistry FRegistry{FSettings, &FJournal};
  TSimBrowser FBrowser;
  TEmulatedLinks FLinks{FBrowser, &FJournal};
};
