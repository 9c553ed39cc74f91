#pragma once
// A text control: one caption in one font, on its own colour or transparent over what lies
// beneath. An auto-sizing label takes the size of its text (with word wrap, its width stays and
// its height follows).

#include "platform/Surface.h"
#include "toolkit/Control.h"

#include <string>

class TLabel : public TControl {
 public:
  // The label takes its form's font and colour.
  explicit TLabel(TForm& Parent);

  const std::string& Caption() const { return FCaption; }
  // Repaints only when the text changes.
  void SetCaption(const std::string& Caption);
  const TFontSpec& Font() const { return FFont; }
  void SetFont(const TFontSpec& Font);
  void SetColor(TColor Color);
  void SetTransparent(bool Transparent);
  void SetLayout(const TTextLayout& Layout);
  void SetAutoSize(bool AutoSize);

  void Paint(TCanvas& Canvas) override;

 private:
  void Fit();

  std::string FCaption;
  TFontSpec FFont;
  TColor FColor;
  bool FTransparent = false;
  bool FAutoSize = false;
  TTextLayout FLayout;
};
