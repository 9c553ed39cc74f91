/*
 * Presets a push button from its kind, paints it, and turns a click into a modal result for its
 * form. SetKind and the setters store the state, Look combines it with the pointer and the form's
 * Enter target, and Paint passes that look to the canvas before laying glyph and caption over it.
 */
#include "toolkit/BitBtn.h"

#include "platform/WindowsValues.h"
#include "toolkit/ButtonGlyphs.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"

void TBitBtn::SetKind(TBitBtnKind Kind) {
  FKind = Kind;
  switch (Kind) {
  case TBitBtnKind::OK:
    SetCaption("OK");
    FModalResult = WinValues::IdOk;
    FDefault = true;
    break;
  case TBitBtnKind::Cancel:
    SetCaption("Cancel");
    FModalResult = WinValues::IdCancel;
    FCancel = true;
    break;
  case TBitBtnKind::Yes:
    SetCaption("&Yes");
    FModalResult = WinValues::IdYes;
    FDefault = true;
    break;
  case TBitBtnKind::Custom:
    // Custom changes nothing but the kind, so the caption, result and roles set earlier stay; only
    // the glyph goes.
    break;
  }
  Invalidate();
}

void TBitBtn::SetDefault(bool Default) {
  FDefault = Default;
  Invalidate();
}

TButtonLook TBitBtn::Look() const {
  // The button that Enter would click looks it: the focused one, else the default one.
  return {Pressed(), Hot(), Parent().EnterTarget() == this};
}

void TBitBtn::Click() {
  // OnClick runs first, so its handler can still change the result through SetModalResult. A
  // result of 0 leaves the form's own untouched.
  TControl::Click();
  if (FModalResult != 0)
    Parent().SetModalResult(FModalResult);
}

void TBitBtn::Paint(TCanvas& Canvas) {
  const TRect Client = ClientRect();
  const TButtonLook Now = Look();
  Canvas.DrawPushButton(Client, Now);
  // The glyph, then the caption, together in the middle; one pixel down and right when pressed.
  const TGlyph* Glyph = FKind == TBitBtnKind::Custom   ? nullptr
                        : FKind == TBitBtnKind::Cancel ? &CrossGlyph()
                                                       : &CheckGlyph();
  const TPoint Text = Parent().MeasureText(Caption(), Font(), CaptionLayout, Client.Width());
  const std::int32_t Spacing = 4;
  const std::int32_t GlyphWidth = Glyph != nullptr ? Glyph->Picture.Width() + Spacing : 0;
  const std::int32_t Shift = Now.Pressed ? 1 : 0;
  // In a client 75 wide, a glyph of 15 plus 4 spacing and a caption of 30 give (75 - 19 - 30) / 2
  // = 13: the glyph starts at 13 and the caption at 32, or 14 and 33 when pressed.
  std::int32_t X = (Client.Width() - GlyphWidth - Text.X) / 2 + Shift;
  if (Glyph != nullptr) {
    Canvas.DrawMasked(X, (Client.Height() - Glyph->Picture.Height()) / 2 + Shift, Glyph->Picture,
                      Glyph->Mask);
    X += GlyphWidth;
  }
  Canvas.TextRect(TRect::FromSize(X, Shift, Text.X + 1, Client.Height()), Caption(), Font(),
                  CaptionLayout);
  if (Focused())
    Canvas.DrawFocusRect({4, 4, Client.Width() - 4, Client.Height() - 4});
}
