#pragma once
// A push button with a standard glyph for its kind. Clicking it (or Space, Enter or its
// accelerator) runs OnClick and gives its form the button's modal result, which ends a modal
// showing; the default button answers Enter and the cancel button Esc.

#include "toolkit/ButtonControl.h"

#include <cstdint>

enum class TBitBtnKind { Custom, OK, Cancel, Yes };

class TBitBtn : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;

  // The kind's glyph, caption ("OK", "Cancel", "Yes"), modal result and role; set the others
  // after it.
  void SetKind(TBitBtnKind Kind);
  void SetModalResult(std::int32_t Result) { FModalResult = Result; }
  void SetDefault(bool Default);
  void SetCancel(bool Cancel) { FCancel = Cancel; }
  // How it is drawn now.
  TButtonLook Look() const;

  bool IsButton() const override { return true; }
  bool IsDefault() const override { return FDefault; }
  bool IsCancel() const override { return FCancel; }
  void Click() override;
  void Paint(TCanvas& Canvas) override;

 private:
  TBitBtnKind FKind = TBitBtnKind::Custom;
  std::int32_t FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};
