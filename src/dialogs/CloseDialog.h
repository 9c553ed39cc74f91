#pragma once
// The close confirmation: a closed program cannot switch the computer off, so closing it from
// its close button asks first, unless the user chose not to be asked again. Made at start-up,
// shown modally on demand, hidden again and reused.

#include "toolkit/Bevel.h"
#include "toolkit/BitBtn.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

class TDlgClose : public TForm {
 public:
  TDlgClose();

  // Components, in their designed places; owned by the form.
  TBevel* Bevel1;
  TLabel* Label1;
  TBitBtn* btnYes;
  TBitBtn* btnNo;
  TCheckBox* cbOmitir;

  void FormCreate(TObject* Sender);
};
