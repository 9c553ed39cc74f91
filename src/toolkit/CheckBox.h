#pragma once
// A check box: a square that a click, Space or the caption's accelerator ticks and unticks,
// with its caption beside it.

#include "toolkit/ButtonControl.h"

class TCheckBox : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;

  bool Checked() const { return FChecked; }
  void SetChecked(bool Checked);
  // How the square is drawn now.
  TButtonLook Look() const { return {Pressed(), Hot(), false}; }

  void Click() override;
  void Paint(TCanvas& Canvas) override;

 private:
  bool FChecked = false;
};
