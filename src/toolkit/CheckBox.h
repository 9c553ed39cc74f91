#pragma once
// A check box: a square that a click, Space or the caption's accelerator ticks and unticks,
// with its caption beside it.

#include "toolkit/FocusControl.h"

class TCheckBox : public TFocusControl {
 public:
  using TFocusControl::TFocusControl;

  bool Checked() const { return FChecked; }
  void SetChecked(bool Checked);
  // How the square is drawn now.
  TButtonLook Look() const { return {FHeld && FInside, FInside, false}; }

  void Activate() override { Click(); }
  void Click() override;
  void Paint(TCanvas& Canvas) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint At) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  bool FChecked = false;
  bool FHeld = false;
  bool FInside = false;
};
