#include "toolkit/Control.h"

#include "toolkit/Form.h"

TControl::TControl(TForm& Parent) : FParent(Parent) {
  FParent.InsertControl(*this);
}

TControl::~TControl() {
  FParent.RemoveControl(*this);
}

void TControl::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width,
                         std::int32_t Height) {
  Invalidate();
  FBounds = TRect::FromSize(Left, Top, Width, Height);
  Invalidate();
}

void TControl::SetVisible(bool Visible) {
  if (Visible == FVisible)
    return;
  FVisible = Visible;
  FParent.InvalidateRect(FBounds);
}

void TControl::Invalidate() {
  if (FVisible)
    FParent.InvalidateRect(FBounds);
}

void TControl::Paint(TCanvas&) {}
