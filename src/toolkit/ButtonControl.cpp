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

void TButtonControl::MouseCancel(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (Button == TMouseButton::Left) {
    FHeld = false;
    Invalidate();
  }
  TFocusControl::MouseCancel(Button, Shift, At);
}

void TButtonControl::MouseMove(TShiftState Shift, TPoint At) {
  // The form's enter and leave follow the topmost control, but a release anywhere within the
  // bounds clicks: while held, it looks pressed there too, also under a control lying over it.
  SetInside(ClientRect().Contains(At));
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
