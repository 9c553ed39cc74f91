/*
 * Makes the forms and then runs the message loop; the three globals stay null until StartQuiletta
 * fills them, so handlers may use them only after that.
 */
#include "app/Quiletta.h"

#include "app/Forms.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CloseDialog.h"
#include "mainwindow/MainWindow.h"
#include "toolkit/Application.h"

TFTimer* FTimer = nullptr;
TfrmAbout* frmAbout = nullptr;
TDlgClose* DlgClose = nullptr;

void StartQuiletta() {
  Application->Initialize();
  Application->SetTitle("Quiletta");
  Application->CreateForm(FTimer);
  Application->CreateForm(frmAbout);
  Application->CreateForm(DlgClose);
}

int RunQuiletta() {
  StartQuiletta();
  Application->Run();
  return 0;
}
