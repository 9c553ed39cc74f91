#pragma once
// A lowered bevel: a sunken box round other controls, or a sunken line along its bottom.

#include "toolkit/Control.h"

enum class TBevelShape { Box, BottomLine };

class TBevel : public TControl {
 public:
  using TControl::TControl;

  void SetShape(TBevelShape Shape);
  void Paint(TCanvas& Canvas) override;

 private:
  TBevelShape FShape = TBevelShape::Box;
};
