#pragma once
// The Linux desktop as one platform: the X11 window system, the tray icon on the session bus,
// the settings file, the link opener and logind's power-off.
// Implements: opening the display, and the services over it.
// Leaves out: a platform without a display (the program has nothing to show then).

#include "platform/Platform.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/emulation/SettingsFileStore.h"
#include "platform/linux/IconResources.h"
#include "platform/linux/LinuxLinks.h"
#include "platform/linux/LinuxNotifyIcons.h"
#include "platform/linux/LinuxPowerService.h"
#include "platform/linux/LinuxSettingsFile.h"
#include "platform/linux/LinuxWindowSystem.h"

#include <memory>

class TLinuxPlatform : public TPlatform {
 public:
  // The platform on the display that $DISPLAY names, or null (having said why on the standard
  // error) when it cannot be opened. `Icons` outlives the platform.
  static std::unique_ptr<TLinuxPlatform> Open(const TIconResources& Icons);

  TWindowSystem& WindowSystem() override { return FWindows; }
  TNotifyIcons& NotifyIcons() override { return FTray; }
  TRegistryService& Registry() override { return FRegistry; }
  TLinkOpener& Links() override { return FLinks; }
  TPowerService& Power() override { return FPower; }

 private:
  TLinuxPlatform(Display* Connection, const TIconResources& Icons);

  TLinuxWindowSystem FWindows;
  TLinuxNotifyIcons FTray; // after FWindows, whose connection and wait it uses
  TLinuxSettingsFile FSettingsFile;
  TSettingsFileStore FSettings{FSettingsFile};
  TEmulatedRegistry FRegistry{FSettings}; // no journal
  TLinuxLinks FLinks;
  TLinuxPowerService FPower; // after FWindows, whose wait reads its answers
};
