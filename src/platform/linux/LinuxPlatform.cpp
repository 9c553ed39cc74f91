/*
 * Opens the X display and builds the platform's services around that one connection, which
 * FWindows receives and the tray icon and power switch reach through it.
 */
#include "platform/linux/LinuxPlatform.h"

#include <cstdio>
#include <cstdlib>

std::unique_ptr<TLinuxPlatform> TLinuxPlatform::Open(const TIconResources& Icons) {
  Display* Connection = XOpenDisplay(nullptr);
  if (Connection == nullptr) {
    const char* Name = std::getenv("DISPLAY");
    std::fprintf(stderr, "quiletta: cannot open the X display \"%s\"\n",
                 Name != nullptr ? Name : "");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<TLinuxPlatform>(new TLinuxPlatform(Connection, Icons));
}

TLinuxPlatform::TLinuxPlatform(Display* Connection, const TIconResources& Icons)
    : FWindows(Connection, Icons), FTrayIcon(FWindows, &FWindows),
      FTray(FWindows, FTrayIcon, Icons), FPowerSwitch(FWindows) {}
