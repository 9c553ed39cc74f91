/*
 * Each setter stores its value and then does only what the change calls for. A change that can
 * alter the text's extent runs Fit before it invalidates, while a change of colour or transparency
 * only repaints. Paint and Fit use the same caption, font and layout.
 */
#include "toolkit/Label.h"

#include "toolkit/Canvas.h"
#include "toolkit/Form.h"

TLabel::TLabel(TForm& Parent) : TControl(Parent), FFont(Parent.Font()), FColor(Parent.Color()) {}

void TLabel::SetCaption(const std::string& Caption) {
  if (Caption == FCaption)
    return;
  FCaption = Caption;
  Fit();
  Invalidate();
}

void TLabel::SetFont(const TFontSpec& Font) {
  FFont = Font;
  Fit();
  Invalidate();
}

void TLabel::SetColor(TColor Color) {
  FColor = Color;
  Invalidate();
}

void TLabel::SetTransparent(bool Transparent) {
  FTransparent = Transparent;
  Invalidate();
}

void TLabel::SetLayout(const TTextLayout& Layout) {
  FLayout = Layout;
  Fit();
  Invalidate();
}

void TLabel::SetAutoSize(bool AutoSize) {
  FAutoSize = AutoSize;
  Fit();
}

void TLabel::Fit() {
  if (!FAutoSize)
    return;
  const TRect& Bounds = BoundsRect();
  // The present width goes in as the width to measure with. Under word wrap it is kept, because
  // taking the measured width instead could narrow the label at each fit.
  const TPoint Size = Parent().MeasureText(FCaption, FFont, FLayout, Bounds.Width());
  const bool Wraps = FLayout.Wrap == TTextWrap::WordWrap;
  SetBounds(Bounds.Left, Bounds.Top, Wraps ? Bounds.Width() : Size.X, Size.Y);
}

void TLabel::Paint(TCanvas& Canvas) {
  const TRect Client = ClientRect();
  if (!FTransparent)
    Canvas.FillRect(Client, FColor);
  Canvas.TextRect(Client, FCaption, FFont, FLayout);
}
