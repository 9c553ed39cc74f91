#pragma once
// The about box: the program's name and version, its makers' notice, a link to its web page
// and a contact line. Made at start-up, shown modally on demand, hidden again and reused.

#include "toolkit/Bevel.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

class TfrmAbout : public TForm {
 public:
  TfrmAbout();

  // Components, in their designed places; owned by the form.
  TBevel* Bevel2;
  TLabel* lbName;
  TLabel* lbCopyRight;
  TLabel* lbLink;
  TBitBtn* BitBtn1;
  TLabel* lbContact;
  TBevel* Bevel1;

  void lbLinkMouseEnter(TObject* Sender);
  void lbLinkMouseLeave(TObject* Sender);
  void lbLinkClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
