/*
 * Keeps the caption and font of a focusable control, while the form holds the focus itself. The
 * accelerator is worked out from the caption at each call, so it cannot go stale.
 */
#include "toolkit/FocusControl.h"

#include "toolkit/Form.h"

#include <cctype>

TFocusControl::TFocusControl(TForm& Parent) : TControl(Parent), FFont(Parent.Font()) {}

void TFocusControl::SetCaption(const std::string& Caption) {
  FCaption = Caption;
  Invalidate();
}

void TFocusControl::SetFont(const TFontSpec& Font) {
  FFont = Font;
  Invalidate();
}

bool TFocusControl::Focused() const {
  return Parent().ActiveControl() == this;
}

std::optional<char> TFocusControl::Accelerator() const {
  // Stopping one short means a trailing "&" marks nothing. "Save && E&xit" skips the pair and
  // gives 'X'.
  for (std::size_t At = 0; At + 1 < FCaption.size(); ++At) {
    if (FCaption[At] != '&')
      continue;
    if (FCaption[At + 1] == '&') {
      ++At; // "&&" is an "&" itself
      continue;
    }
    const auto Letter = static_cast<unsigned char>(FCaption[At + 1]);
    if (std::isalnum(Letter) == 0)
      return std::nullopt;
    return static_cast<char>(std::toupper(Letter));
  }
  return std::nullopt;
}

void TFocusControl::MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) {
  if (Button == TMouseButton::Left)
    Parent().SetActiveControl(this);
  TControl::MouseDown(Button, Shift, At);
}
