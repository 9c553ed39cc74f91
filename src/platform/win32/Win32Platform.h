/*
 * Declares a platform that owns one object per Windows service and shows callers only the abstract
 * interfaces.
 */
#pragma once
// The real Windows platform, installed by the program's entry point.

#include "platform/Platform.h"

#include <memory>

// Declared only by name, which keeps the services' headers out of every file that includes this
// one.
class TWin32WindowSystem;
class TWin32NotifyIcons;
class TWin32PowerService;
class TWin32Registry;
class TWin32Links;

class TWin32Platform : public TPlatform {
 public:
  TWin32Platform();
  ~TWin32Platform() override;

  TWindowSystem& WindowSystem() override;
  TNotifyIcons& NotifyIcons() override;
  TRegistryService& Registry() override;
  TLinkOpener& Links() override;
  TPowerService& Power() override;

 private:
  std::unique_ptr<TWin32WindowSystem> FWindows;
  std::unique_ptr<TWin32NotifyIcons> FNotifyIcons;
  std::unique_ptr<TWin32Registry> FRegistry;
  std::unique_ptr<TWin32Links> FLinks;
  std::unique_ptr<TWin32PowerService> FPower;
};
