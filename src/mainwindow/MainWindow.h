#pragma once
// The main window: the countdown's display and timer, and the close sequence that ends the
// program, with the power-off after an expired countdown.

#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

#include <cstdint>

class TFTimer : public TForm {
 public:
  TFTimer();

  // Components, laid out in the constructor in stacking order; owned by the form.
  TLabel* lbMin;
  TLabel* lbHour;
  TLabel* lbSec;
  TTimer* Timer1; // the countdown runs exactly while it is enabled

  // The time left; the arrows and the stored settings keep hours and minutes in their ranges
  // only as far as they can, so the tick copes with any values.
  std::int32_t FHours = 0;
  std::int32_t FMinutes = 0;
  std::int32_t FSeconds = 0;
  bool FShutdownPending = false; // set by the expiring tick; the close then powers off

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  void Timer1Timer(TObject* Sender);
  void UpdateDisplay();
  void ShutDownComputer();
};
