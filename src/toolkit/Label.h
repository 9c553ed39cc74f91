#pragma once
// A text control: one caption in one font, on its own colour or transparent over what lies
// beneath.

#include "platform/Surface.h"
#include "toolkit/Control.h"

#include <string>

class TLabel : public TControl {
 public:
  using TControl::TControl;

  const std::string& Caption() const { return FCaption; }
  // Repaints only when the text changes.
  void SetCaption(const std::string& Caption);
  const TFontSpec& Font() const { return FFont; }
  void SetFont(const TFontSpec& Font);
  void SetColor(TColor Color);
  void SetTransparent(bool Transparent);
  void SetLayout(const TTextLayout& Layout);

  void Paint(TCanvas& Canvas) override;

 private:
  std::string FCaption;
  TFontSpec FFont;
  TColor FColor{240, 240, 240};
  bool FTransparent = false;
  TTextLayout FLayout;
};
