#pragma once
// The Linux desktop as one platform: the X11 window system, the emulated notification icons over
// the tray icon, the settings file, the link opener and logind's power-off.
// Implements: opening the display, and the services over it.
// Leaves out: a platform without a display (the program has nothing to show then).

#include "platform/Platform.h"
#include "platform/emulation/EmulatedLinks.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/emulation/EmulatedPower.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/emulation/IconResources.h"
#include "platform/emulation/SettingsFileStore.h"
#include "platform/linux/LinuxLinks.h"
#include "platform/linux/LinuxSettingsFile.h"
#include "platform/linux/LinuxTrayIcon.h"
#include "platform/linux/LinuxWindowSystem.h"
#include "platform/linux/LogindPowerSwitch.h"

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
  TLinuxTrayIcon FTrayIcon; // after FWindows, whose connection and wait it uses
  TEmulatedNotifyIcons FTray;
  TLinuxSettingsFile FSettingsFile;
  TSettingsFileStore FSettings{FSettingsFile};
  TEmulatedRegistry FRegistry{FSettings}; // no journal
  TLinuxLinks FBrowser;
  TEmulatedLinks FLinks{FBrowser};
  TLogindPowerSwitch FPowerSwitch; // after FWindows, whose wait reads its answers
  TEmulatedPower FPower{FPowerSwitch};
};
