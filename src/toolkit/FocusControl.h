#pragma once
// A control that takes the keyboard focus: it has a caption whose "&" marks its accelerator,
// a place in its form's tab order, and an action that Space, its accelerator (and, for a
// button, Enter) carry out.

#include "platform/Surface.h"
#include "toolkit/Control.h"

#include <optional>
#include <string>

class TFocusControl : public TControl {
 public:
  explicit TFocusControl(TForm& Parent);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Caption);
  const TFontSpec& Font() const { return FFont; }
  void SetFont(const TFontSpec& Font);
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int TabOrder) { FTabOrder = TabOrder; }
  bool Focused() const;
  // The letter after a single "&" in the caption, as its capital: the key that acts on it.
  std::optional<char> Accelerator() const;

  // What the keyboard does with the control.
  virtual void Activate() = 0;
  // A push button takes Enter while it has the focus; the default one takes it otherwise, and
  // the cancel one takes Esc.
  virtual bool IsButton() const { return false; }
  virtual bool IsDefault() const { return false; }
  virtual bool IsCancel() const { return false; }

  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) override;

 private:
  std::string FCaption;
  TFontSpec FFont;
  int FTabOrder = 0;
};
