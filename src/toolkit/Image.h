#pragma once
// A picture control: its bitmap drawn unscaled from its top-left corner; what the bitmap does
// not cover is left to what lies beneath.

#include "toolkit/Bitmap.h"
#include "toolkit/Control.h"

class TImage : public TControl {
 public:
  using TControl::TControl;

  TBitmap& Picture() { return FPicture; }
  // Paints the control now, not at the next paint of its form.
  void Repaint();
  void Paint(TCanvas& Canvas) override;

 private:
  TBitmap FPicture;
};
