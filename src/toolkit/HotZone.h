#pragma once
// An invisible control that only takes the pointer: the buttons painted on a skin lie under
// such zones.

#include "toolkit/Control.h"

class THotZone : public TControl {
 public:
  using TControl::TControl;
};
