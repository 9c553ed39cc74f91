#pragma once
// The operating system as one set of services, installed once: the Windows one by the Windows
// program's entry point (win32/), the Linux one by the Linux program's (linux/, over the
// emulation of Windows in emulation/), a simulated one by each test (sim/, over the same
// emulation). README.md beside this file draws the layers.

#include "platform/LinkOpener.h"
#include "platform/NotifyIcon.h"
#include "platform/PowerService.h"
#include "platform/RegistryService.h"
#include "platform/WindowSystem.h"

class TPlatform {
 public:
  virtual ~TPlatform() = default;
  virtual TWindowSystem& WindowSystem() = 0;
  virtual TNotifyIcons& NotifyIcons() = 0;
  virtual TRegistryService& Registry() = 0;
  virtual TLinkOpener& Links() = 0;
  virtual TPowerService& Power() = 0;
};

// Installs `Platform` (not owned) until the returned guard ends.
class TPlatformInstallation {
 public:
  explicit TPlatformInstallation(TPlatform& Platform);
  ~TPlatformInstallation();
  TPlatformInstallation(const TPlatformInstallation&) = delete;
  TPlatformInstallation& operator=(const TPlatformInstallation&) = delete;
};

// The installed platform; using it with none installed is a programming error.
TPlatform& ThePlatform();
