#include "dialogs/AboutBox.h"

#include "dialogs/AboutTexts.h"
#include "platform/Platform.h"
#include "platform/Utf16.h"

namespace {

// "MS Sans Serif", 8 points: 11 pixels high at 96 pixels per inch. Where none of the Windows
// faces is installed, Liberation Sans comes first: about as wide, where DejaVu Sans would push
// the e-mail line under the OK button.
TFontSpec SansSerif(TColor Color) {
  TFontSpec Font;
  Font.Name = "MS Sans Serif";
  Font.Substitutes = {"Microsoft Sans Serif", "Tahoma", "Liberation Sans", "DejaVu Sans"};
  Font.Height = 11;
  Font.Color = Color;
  return Font;
}

// The zero size is only a start: with auto-sizing on, the caption decides the extent, so callers
// give just the top left corner.
TLabel* PlaceLabel(TfrmAbout& Form, std::int32_t Left, std::int32_t Top, const char* Text) {
  auto* Label = Place<TLabel>(Form, TRect::FromSize(Left, Top, 0, 0));
  Label->SetAutoSize(true);
  Label->SetCaption(Text);
  return Label;
}

TBevel* PlaceBevel(TfrmAbout& Form, TRect Bounds, TBevelShape Shape) {
  auto* Bevel = Place<TBevel>(Form, Bounds);
  Bevel->SetShape(Shape);
  return Bevel;
}

} // namespace

TfrmAbout::TfrmAbout() {
  const TWindowSystem& Windows = ThePlatform().WindowSystem();
  SetCaption("Acerca de Quiletta");
  SetBorderStyle(TFormBorderStyle::Dialog);
  SetColor(Windows.SystemColor(TSystemColor::ButtonFace));
  SetFont(SansSerif(Windows.SystemColor(TSystemColor::WindowText)));
  SetBounds(234, 187, 0, 0); // its designed place on the screen, not centred
  // Comes after SetBounds, whose zero width and height would otherwise replace this size.
  SetClientSize(384, 183);

  Bevel2 = PlaceBevel(*this, TRect::FromSize(20, 15, 346, 76), TBevelShape::Box);
  lbName = PlaceLabel(*this, 40, 30, AboutTexts::Name);
  lbCopyRight = PlaceLabel(*this, 40, 60, AboutTexts::CopyRight);
  lbCopyRight->SetFont(SansSerif(Windows.SystemColor(TSystemColor::ButtonText)));
  lbLink = PlaceLabel(*this, 20, 100, AboutTexts::WebAddress);
  lbLink->SetFont(SansSerif({128, 0, 0}));
  lbLink->SetCursor(TCursor::HandPoint);
  BitBtn1 = Create<TBitBtn>();
  BitBtn1->SetBounds(260, 105, 106, 31);
  BitBtn1->SetKind(TBitBtnKind::OK); // "OK", its glyph, the result OK, and Enter
  BitBtn1->SetTabOrder(0);
  lbContact = PlaceLabel(*this, 20, 130, AboutTexts::Contact);
  Bevel1 = PlaceBevel(*this, TRect::FromSize(20, 145, 346, 6), TBevelShape::BottomLine);

  lbLink->OnMouseEnter = Bind(this, &TfrmAbout::lbLinkMouseEnter);
  lbLink->OnMouseLeave = Bind(this, &TfrmAbout::lbLinkMouseLeave);
  lbLink->OnClick = Bind(this, &TfrmAbout::lbLinkClick);
  OnClose = Bind(this, &TfrmAbout::FormClose);
}

void TfrmAbout::lbLinkMouseEnter(TObject*) {
  // Works on a copy of the label's present font, so the colour given to the link in the
  // constructor survives the change.
  TFontSpec Font = lbLink->Font();
  Font.Underline = true;
  lbLink->SetFont(Font);
}

void TfrmAbout::lbLinkMouseLeave(TObject*) {
  TFontSpec Font = lbLink->Font();
  Font.Underline = false;
  lbLink->SetFont(Font);
}

void TfrmAbout::lbLinkClick(TObject*) {
  // The box stays open; the link library opens the page and returns.
  const std::u16string Address = ToUtf16(lbLink->Caption());
  ThePlatform().Links().HyperLink(Address.c_str());
}

// Runs at a close even if the link was never clicked; Action is left as it came.
void TfrmAbout::FormClose(TObject*, TCloseAction&) {
  ThePlatform().Links().CloseHyperLink();
}
