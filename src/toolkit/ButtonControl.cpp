#include "toolkit/ButtonControl.h"

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (Button == TMouseButton::Left) {
    FHeld = true;
    Invalidate();
  }
  TFocusControl::MouseDown(Button, Shift, At);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (Button == TMouseButton::Left) {
    FHeld = false;
    Invalidate();
  }
  TFocusControl::MouseUp(Button, Shift, At);
}

void TButtonControl::MouseMove(TShiftState Shift, TPoint At) {
  // While held, the pointer may leave it without a leave (the press keeps the pointer).
  SetInside(TRect::FromSize(0, 0, BoundsRect().Width(), BoundsRect().Height()).Contains(At));
  TFocusControl::MouseMove(Shift, At);
}

void TButtonControl::MouseEnter() {
  SetInside(true);
  TFocusControl::MouseEnter();
}

void TButtonControl::MouseLeave() {
  SetInside(false);
  TFocusControl::MouseLeave();
}

void TButtonControl::SetInside(bool Inside) {
  if (Inside == FInside)
    return;
  FInside = Inside;
  Invalidate();
}
