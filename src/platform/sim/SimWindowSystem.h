#pragma once
// The simulated window system: the emulated one (emulation/EmulatedWindowSystem.h), the same
// that the Linux program runs, over the simulated machine's screen (SimScreen.h). A test reaches
// both through this one object: the window system that the program uses, and the screen, the
// pointer, the keys and the clock that the test works and looks at. The user answers message
// boxes as the screen's SetMessageBoxAnswer says, in place of the drawn box. The program's icons
// are known by their resource names only.

#include "platform/emulation/EmulatedWindowSystem.h"
#include "platform/emulation/journal/CallJournal.h"
#include "platform/sim/SimScreen.h"

class TSimWindowSystem : public TSimScreen, public TEmulatedWindowSystem {
 public:
  // The journal is told the region calls and the message boxes.
  explicit TSimWindowSystem(TCallJournal& Journal)
      : TEmulatedWindowSystem(static_cast<TSimScreen&>(*this), ProgramIcons(), &Journal) {
    AnswerMessageBoxesWith(this);
  }

  // The resource name of an icon that the program loaded, or "none".
  std::string IconName(TIconHandle Icon) const { return Icons().NameOf(Icon); }

 private:
  // The names that the program's resource file gives its icons, without their pictures.
  static const TIconResources& ProgramIcons() {
    static const TIconResources Names({{"MAINICON", {}}, {"FORMICON", {}}});
    return Names;
  }
};
