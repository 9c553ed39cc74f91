/*
 * Ties a control to its form: it registers when made, unregisters when destroyed, and sends its
 * repaint requests there as rectangles. The pointer methods run the matching event if one is set;
 * overrides call them to keep the events working.
 */
#include "toolkit/Control.h"

#include "platform/Platform.h"
#include "toolkit/Form.h"

// The reference is kept and used again in the destructor, so the form must outlive the control.
TControl::TControl(TForm& Parent) : FParent(Parent) {
  FParent.InsertControl(*this);
}

TControl::~TControl() {
  FParent.RemoveControl(*this);
}

void TControl::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width,
                         std::int32_t Height) {
  // Both rectangles need painting: the old one to uncover what lay beneath, the new one to show
  // the control.
  Invalidate();
  FBounds = TRect::FromSize(Left, Top, Width, Height);
  Invalidate();
}

void TControl::SetVisible(bool Visible) {
  if (Visible == FVisible)
    return;
  FVisible = Visible;
  // Invalidate would do nothing once the control is hidden, and its image would stay on the form.
  FParent.InvalidateRect(FBounds);
}

void TControl::Invalidate() {
  if (FVisible)
    FParent.InvalidateRect(FBounds);
}

void TControl::Paint(TCanvas&) {}

TCanvas TControl::Canvas() {
  return TCanvas(ThePlatform().WindowSystem().WindowSurface(FParent.Handle()),
                 {FBounds.Left, FBounds.Top}, FBounds);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) {
  // Calling an empty std::function throws, hence the test before each event.
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, At.X, At.Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, At.X, At.Y);
}

void TControl::MouseCancel(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (OnMouseCancel)
    OnMouseCancel(this, Button, Shift, At.X, At.Y);
}

void TControl::MouseMove(TShiftState Shift, TPoint At) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, At.X, At.Y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave(this);
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}
