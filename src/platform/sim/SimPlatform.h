/*
 * Builds one simulated machine by wiring the emulated services to simulated back ends that share
 * one journal. The program reaches it through the TPlatform overrides, while a test reaches the
 * same objects through the other accessors to cause events and look at results. The accessors
 * return references into this object, so they last as long as it does.
 */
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
  // Members are built in the order they are declared, and later ones take references to earlier
  // ones: the journal must come first, and each back end before the service over it.
  TCallJournal FJournal;
  TSimWindowSystem FWindows{FJournal};
  TSimTrayHost FTray;
  // FWindows.Icons() is called while this member is being built, so FWindows must be complete by
  // then.
  TEmulatedNotifyIcons FNotifyIcons{FWindows, FTray, FWindows.Icons(), &FJournal};
  TSimPowerSwitch FPowerSwitch;
  TEmulatedPower FPower{FPowerSwitch, &FJournal};
  TSimSettingsStore FSettings;
  TEmulatedRegistry FRegistry{FSettings, &FJournal};
  TSimBrowser FBrowser;
  TEmulatedLinks FLinks{FBrowser, &FJournal};
};
