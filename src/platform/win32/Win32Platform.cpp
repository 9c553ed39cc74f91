/*
 * Makes the five Windows services together with the platform and hands out references to them,
 * which stay valid as long as the platform lives.
 */
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32Links.h"
#include "platform/win32/Win32NotifyIcons.h"
#include "platform/win32/Win32PowerService.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32WindowSystem.h"

TWin32Platform::TWin32Platform()
    : FWindows(std::make_unique<TWin32WindowSystem>()),
      FNotifyIcons(std::make_unique<TWin32NotifyIcons>()),
      FRegistry(std::make_unique<TWin32Registry>()), FLinks(std::make_unique<TWin32Links>()),
      FPower(std::make_unique<TWin32PowerService>()) {}

// Defaulted here, not in the class, because unique_ptr needs the complete service types to delete
// them.
TWin32Platform::~TWin32Platform() = default;

TWindowSystem& TWin32Platform::WindowSystem() {
  return *FWindows;
}
TNotifyIcons& TWin32Platform::NotifyIcons() {
  return *FNotifyIcons;
}
TRegistryService& TWin32Platform::Registry() {
  return *FRegistry;
}
TLinkOpener& TWin32Platform::Links() {
  return *FLinks;
}
TPowerService& TWin32Platform::Power() {
  return *FPower;
}
