/*
 * Lays out the close confirmation, whose answer lbCloseMouseUp reads: the button kinds supply the
 * modal result, and only IdYes closes the program. The checkbox is read after either answer, so a
 * tick counts even when the user cancels. The label's word wrap is set later, in the OnCreate
 * handler.
 */
#include "dialogs/CloseDialog.h"

#include "platform/Platform.h"

TDlgClose::TDlgClose() {
  SetCaption("Cerrar Quiletta");
  SetBorderStyle(TFormBorderStyle::Dialog);
  SetColor(ThePlatform().WindowSystem().SystemColor(TSystemColor::ButtonFace));
  SetPosition(TPosition::ScreenCenter);
  SetClientSize(363, 131);

  Bevel1 = Create<TBevel>();
  Bevel1->SetBounds(10, 10, 341, 50);
  Label1 = Create<TLabel>();
  Label1->SetBounds(36, 20, 291, 31);
  // Two blanks between "podrá" and "apagar", as the message has always had them.
  Label1->SetCaption("¿Seguro deseas cerrar? Ten en cuenta que Quiletta no podrá  apagar "
                     "automáticamente una vez cerrado.");
  btnYes = Create<TBitBtn>();
  btnYes->SetBounds(160, 70, 86, 26);
  // The kind comes before the caption because it brings a text of its own, which would replace the
  // Spanish one.
  btnYes->SetKind(TBitBtnKind::Yes);
  btnYes->SetCaption("&Sí");
  btnYes->SetTabOrder(0); // it has the focus when the dialog opens
  btnNo = Create<TBitBtn>();
  btnNo->SetBounds(265, 70, 86, 26);
  btnNo->SetKind(TBitBtnKind::Cancel);
  btnNo->SetCaption("&Cancelar");
  btnNo->SetTabOrder(1);
  cbOmitir = Create<TCheckBox>();
  cbOmitir->SetBounds(15, 105, 326, 17);
  cbOmitir->SetCaption("&No mostrar este mensaje otra vez");
  cbOmitir->SetTabOrder(2);

  OnCreate = Bind(this, &TDlgClose::FormCreate);
}

void TDlgClose::FormCreate(TObject*) {
  Label1->SetLayout({THorzAlign::Left, TVertAlign::Top, TTextWrap::WordWrap});
}
