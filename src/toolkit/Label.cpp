#include "toolkit/Label.h"

#include "toolkit/Canvas.h"

void TLabel::SetCaption(const std::string& Caption) {
  if (Caption == FCaption)
    return;
  FCaption = Caption;
  Invalidate();
}

void TLabel::SetFont(const TFontSpec& Font) {
  FFont = Font;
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
  Invalidate();
}

void TLabel::Paint(TCanvas& Canvas) {
  const TRect Client = TRect::FromSize(0, 0, BoundsRect().Width(), BoundsRect().Height());
  if (!FTransparent)
    Canvas.FillRect(Client, FColor);
  Canvas.TextRect(Client, FCaption, FFont, FLayout);
}
