// The Windows program's entry point: the Windows platform, the toolkit, then the program.

#include "app/Quiletta.h"
#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"
#include "toolkit/Application.h"

int main() {
  TWin32Platform Platform;
  TPlatformInstallation Installed(Platform);
  TApplication TheApplication; // the toolkit's own initialisation
  return RunQuiletta();
}
