#pragma once
// The Linux desktop as one platform: the X11 window system, the settings file, the link opener,
// and for now a tray and a power service that only record what they are asked.
// Implements: opening the display, and the services over it.
// Leaves out: the tray icon on the desktop (the icon requests are recorded and answered as
// done, so the program runs as with a tray) and the power-off and keep-awake requests (recorded
// and answered as granted; nothing is switched off and nothing is kept awake).

#include "platform/Platform.h"
#include "platform/linux/IconResources.h"
#include "platform/linux/LinuxLinks.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxWindowSystem.h"

#include <memory>
#include <string>
#include <vector>

// The tray requests, kept as text ("add 1", "modify 1", "delete 1").
class TRecordingNotifyIcons : public TNotifyIcons {
 public:
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  const std::vector<std::string>& Requests() const { return FRequests; }

 private:
  std::vector<std::string> FRequests;
};

// The power calls, kept by name; each succeeds and does nothing.
class TRecordingPower : public TPowerService {
 public:
  TProcessHandle GetCurrentProcess() override;
  bool OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                        TTokenHandle& Token) override;
  bool LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                             TLuid& Luid) override;
  bool AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll, const TTokenPrivileges& NewState,
                             std::uint32_t BufferLength, std::uint32_t* ReturnLength) override;
  bool ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) override;
  std::uint32_t SetThreadExecutionState(std::uint32_t Flags) override;
  const std::vector<std::string>& Calls() const { return FCalls; }

 private:
  std::vector<std::string> FCalls;
  std::uint32_t FExecutionState = 0;
};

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
  TRecordingNotifyIcons FTray;
  TLinuxRegistry FRegistry;
  TLinuxLinks FLinks;
  TRecordingPower FPower;
};
