#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32PowerService.h"
#include "platform/win32/Win32WindowSystem.h"

TWin32Platform::TWin32Platform()
    : FWindows(std::make_unique<TWin32WindowSystem>()),
      FPower(std::make_unique<TWin32PowerService>()) {}

TWin32Platform::~TWin32Platform() = default;

TWindowSystem& TWin32Platform::WindowSystem() {
  return *FWindows;
}
TPowerService& TWin32Platform::Power() {
  return *FPower;
}
