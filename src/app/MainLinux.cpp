// The Linux program's entry point: the program's icons from its artwork, the Linux platform on
// the X display, the toolkit, then the program.

#include "app/Quiletta.h"
#include "mainwindow/art/Artwork.h"
#include "platform/Platform.h"
#include "platform/emulation/IconResources.h"
#include "platform/linux/LinuxPlatform.h"
#include "toolkit/Application.h"

#include <cstdlib>

int main() {
  // The names the Windows program's resource file gives them.
  const TIconResources Icons(
      {{"MAINICON", Inflate(Artwork::MainIcon)}, {"FORMICON", Inflate(Artwork::FormIcon)}});
  const std::unique_ptr<TLinuxPlatform> Platform = TLinuxPlatform::Open(Icons);
  if (!Platform)
    return EXIT_FAILURE;
  TPlatformInstallation Installed(*Platform);
  TApplication TheApplication; // the toolkit's own initialisation
  return RunQuiletta();
}
