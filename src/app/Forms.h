#pragma once
// The program's three forms, each made once at start-up; the application clears these when it
// destroys them at the end.

class TFTimer;
class TfrmAbout;
class TDlgClose;

extern TFTimer* FTimer;
extern TfrmAbout* frmAbout;
extern TDlgClose* DlgClose;
