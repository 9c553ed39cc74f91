#pragma once
// The main window: a frameless, always-on-top skin with the countdown's digits, the hot zones
// that act as its buttons, and the countdown's timer. One class, whose handlers live beside the
// features they belong to:
//   mainwindow/MainWindow.cpp   the constructor's layout and wiring, FormCreate, FormClose
//   mainwindow/Dragging.cpp     Image1MouseDown/Move/Up: dragging the window by its skin
//   mainwindow/SkinButtons.cpp  the zones' hover pictures (lb*MouseEnter/Leave), lbMinimizar*
//   mainwindow/TrayIcon.cpp     AddTrayIcon, AddTrayIconAgain, WndProc (the icon's messages)
//   countdown/Countdown.cpp     Timer1Timer, UpdateDisplay, pausing and resuming the countdown
//   countdown/SetTime.cpp       the arrows: lbHourUp/Down and lbMinUp/Down presses and releases
//   countdown/StartStop.cpp     lbOnOffMouseUp, ShowCountdownState, ShowsRunning
//   countdown/PowerOff.cpp      ShutDownComputer
//   dialogs/CloseFlow.cpp       lbCloseMouseDown/Up/Cancel: the close question
//   dialogs/ShowAbout.cpp       lbAboutMouseUp
//   settings/Settings.cpp       LoadSettings, SaveSettings

#include "countdown/KeepAwake.h"
#include "toolkit/Form.h"
#include "toolkit/HotZone.h"
#include "toolkit/Image.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

#include <cstdint>
#include <string>

class TFTimer : public TForm {
 public:
  TFTimer();

  // Components, laid out in the constructor in stacking order, bottom first; all owned by the
  // form.
  TImage* Image1; // the skin, and the surface that drags the window
  TLabel* lbMin;
  TLabel* lbHour;
  TLabel* lbSec;
  THotZone* lbMinUp;
  THotZone* lbMinDown;
  THotZone* lbClose;
  THotZone* lbMinimizar;
  THotZone* lbAbout;
  TImage* Image2; // the on/off button in the countdown's state
  THotZone* lbOnOff;
  THotZone* lbHourDown;
  THotZone* lbHourUp;
  TTimer* Timer1; // the countdown runs exactly while it is enabled
  TImageList* OnOffbuttons;
  TImageList* MinButtons;
  TImageList* CloseButtons;
  TImageList* AboutButtons;

  // The time left; the arrows and the stored settings keep hours and minutes in their ranges
  // only as far as they can, so the tick copes with any values.
  std::int32_t FHours = 0;
  std::int32_t FMinutes = 0;
  std::int32_t FSeconds = 0;
  bool FShutdownPending = false; // set by the expiring tick; the close then powers off
  // Whether the countdown ran when the last press on an arrow or on the close button paused it.
  bool FWasRunning = false;
  // The last set time, "HH:MM" as the arrows left it, which the settings keep.
  std::string FTimeText;
  bool FClosePrompt = false; // ask before closing; stored as ClosePromt

  // Dragging the window by its skin.
  std::int32_t FDragX = 0;
  std::int32_t FDragY = 0;
  bool FDragging = false;
  bool FMoving = false; // a move is under way; moves that arrive meanwhile are dropped

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                       std::int32_t Y);
  void Image1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
  void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                     std::int32_t Y);

  void lbOnOffMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                      std::int32_t Y);
  void lbOnOffMouseEnter(TObject* Sender);
  void lbOnOffMouseLeave(TObject* Sender);
  void lbMinUpMouseEnter(TObject* Sender);
  void lbMinUpMouseLeave(TObject* Sender);
  void lbMinDownMouseEnter(TObject* Sender);
  void lbMinDownMouseLeave(TObject* Sender);
  void lbHourUpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                         std::int32_t Y);
  void lbHourDownMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                           std::int32_t Y);
  void lbMinUpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                        std::int32_t Y);
  void lbMinDownMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y);
  void lbMinUpMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                      std::int32_t Y);
  void lbMinDownMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                        std::int32_t Y);
  void lbCloseMouseEnter(TObject* Sender);
  void lbCloseMouseLeave(TObject* Sender);
  void lbCloseMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                        std::int32_t Y);
  void lbCloseMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                      std::int32_t Y);
  void lbMinimizarMouseEnter(TObject* Sender);
  void lbMinimizarMouseLeave(TObject* Sender);
  void lbMinimizarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                            std::int32_t Y);
  void lbMinimizarMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y);
  void lbAboutMouseEnter(TObject* Sender);
  void lbAboutMouseLeave(TObject* Sender);
  void lbAboutMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                      std::int32_t Y);

  void Timer1Timer(TObject* Sender);
  void UpdateDisplay();
  void ShutDownComputer();

  void LoadSettings();
  void SaveSettings();

 protected:
  // Sees the tray icon's messages before the toolkit does.
  bool WndProc(TWindowMessage& Message) override;

 private:
  void AddTrayIcon();     // fills TrayIconData and adds the icon
  void PauseCountdown();  // stops the countdown, remembering in FWasRunning whether it ran
  void ResumeCountdown(); // lets it go on as FWasRunning says
  // Whether the countdown runs, or will run when the pause that holds it ends: what the on/off
  // picture and the tray icon show.
  bool CountdownRuns() const { return FPaused ? FWasRunning : Timer1->Enabled(); }
  // Every change of whether the countdown runs goes through here: Timer1, and the system kept
  // awake while it runs.
  void SetCounting(bool Counting);
  // The on/off picture and the tray icon in the countdown's state.
  void ShowCountdownState();
  bool ShowsRunning() const;
  void AddTrayIconAgain(); // after the notification area was made anew
  void PauseForArrow(TObject* Sender, std::int32_t PressedImage);
  void ResumeAfterArrow(TObject* Sender, std::int32_t NormalImage);
  void lbCloseMouseCancel(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y);
  void lbMinimizarMouseCancel(TObject* Sender, TMouseButton Button, TShiftState Shift,
                              std::int32_t X, std::int32_t Y);

  TKeepAwake FKeepAwake;
  // A press on an arrow or on the close button (and its question) holds the countdown; a start
  // or stop meanwhile, from the tray icon, changes FWasRunning, what the pause's end resumes.
  bool FPaused = false;
  // The message with which Windows' shell tells that it started anew without our icon; 0 when
  // it could not be registered.
  std::uint32_t FTaskbarCreated = 0;
};

// Draws image `Index` of `List` at 0, 0 on `Canvas`, through a bitmap made for it and freed at
// once. The picture is not remembered: the next paint there shows what lies beneath again.
void DrawButtonImage(TCanvas& Canvas, const TImageList& List, std::int32_t Index);
