// Closing the program from its close button: the press pauses the countdown; the release
// closes at once, or asks first and either closes or lets the countdown go on as it was. A
// press that loses the pointer before its release closes nothing.

#include "app/Forms.h"
#include "dialogs/CloseDialog.h"
#include "mainwindow/SkinImages.h"
#include "platform/WindowsValues.h"

void TFTimer::lbCloseMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  PauseCountdown();
  DrawOnZone(Sender, *CloseButtons, CloseImage::ClosePressed);
}

void TFTimer::lbCloseMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                             std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Close);
  if (!FClosePrompt) {
    Close();
    return;
  }
  const std::int32_t Answer = DlgClose->ShowModal();
  FClosePrompt = !DlgClose->cbOmitir->Checked();
  if (Answer == WinValues::IdYes) {
    Close();
    return;
  }
  // Cancel, Esc or the dialog's close box: a countdown that ran goes on, a stopped one stays.
  ResumeCountdown();
}

void TFTimer::lbCloseMouseCancel(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                 std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Close);
  ResumeCountdown();
}
