// The about button opens the about box; the countdown goes on meanwhile.

#include "app/Forms.h"
#include "dialogs/AboutBox.h"
#include "mainwindow/MainWindow.h"

void TFTimer::lbAboutMouseUp(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {
  frmAbout->ShowModal();
}
