#pragma once
// What push buttons and check boxes share: they look pressed while the left button, pressed on
// them, is held over them, and hot while the pointer is over them.

#include "toolkit/FocusControl.h"

class TButtonControl : public TFocusControl {
 public:
  using TFocusControl::TFocusControl;

  // The keyboard clicks it.
  void Activate() override { Click(); }
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint At) override;
  void MouseCancel(TMouseButton Button, TShiftState Shift, TPoint At) override;
  void MouseMove(TShiftState Shift, TPoint At) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool HearsLeave() const override { return true; } // its hot look ends

 protected:
  // The caption's one line, "&" marking the accelerator.
  static constexpr TTextLayout CaptionLayout{THorzAlign::Left, TVertAlign::Center,
                                             TTextWrap::SingleLine, TPrefix::Accelerator};

  bool Pressed() const { return FHeld && FInside; }
  bool Hot() const { return FInside; }

 private:
  void SetInside(bool Inside);

  bool FHeld = false;   // the left button went down on it and is still down
  bool FInside = false; // the pointer is over it
};
