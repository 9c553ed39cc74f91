/*
 * Flips the tick on a click and paints the square, the caption and, when focused, a rectangle
 * round the caption, on the form's background colour.
 */
#include "toolkit/CheckBox.h"

#include "toolkit/Canvas.h"
#include "toolkit/Form.h"

namespace {
constexpr std::int32_t BoxSize = 13;
constexpr std::int32_t TextLeft = BoxSize + 4;
} // namespace

void TCheckBox::SetChecked(bool Checked) {
  FChecked = Checked;
  Invalidate();
}

void TCheckBox::Click() {
  // The state changes before OnClick runs, so the handler reads the new value. SetChecked alone
  // does not raise OnClick.
  SetChecked(!FChecked);
  TControl::Click();
}

void TCheckBox::Paint(TCanvas& Canvas) {
  const TRect& Bounds = BoundsRect();
  const std::int32_t Top = (Bounds.Height() - BoxSize) / 2;
  Canvas.FillRect(ClientRect(), Parent().Color());
  Canvas.DrawCheckBox(TRect::FromSize(0, Top, BoxSize, BoxSize), FChecked, Look());
  const TPoint Text = Parent().MeasureText(Caption(), Font(), CaptionLayout, Bounds.Width());
  // The caption stops at the control's edge: with a width of 60 and a text of 50, 17 + 50 + 1 = 68
  // is cut to 60.
  const TRect TextArea = {TextLeft, 0, std::min(Bounds.Width(), TextLeft + Text.X + 1),
                          Bounds.Height()};
  Canvas.TextRect(TextArea, Caption(), Font(), CaptionLayout);
  if (Focused())
    Canvas.DrawFocusRect({TextLeft - 2, (Bounds.Height() - Text.Y) / 2 - 1,
                          std::min(Bounds.Width(), TextLeft + Text.X + 2),
                          (Bounds.Height() + Text.Y) / 2 + 1});
}
