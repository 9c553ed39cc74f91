#pragma once
// The window system of the Linux desktop: the emulated one (emulation/EmulatedWindowSystem.h),
// the same that the behaviour tests run, over the X display (LinuxDisplay.h), whose connection and
// wait the backend's other parts share (TSharedConnection, TWaitSources).

#include "platform/emulation/EmulatedWindowSystem.h"
#include "platform/linux/LinuxDisplay.h"

class TLinuxWindowSystem : public TLinuxDisplay, public TEmulatedWindowSystem {
 public:
  // Takes over `Connection` (an open display), closing it at the end; `Icons` outlives this.
  TLinuxWindowSystem(Display* Connection, const TIconResources& Icons)
      : TLinuxDisplay(Connection),
        TEmulatedWindowSystem(static_cast<TLinuxDisplay&>(*this), Icons, nullptr) {}
};
