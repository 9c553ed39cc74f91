/*
 * Plays a tray that holds at most one icon look and passes a test's clicks on to the program's
 * event handler. Whether a look is held decides nearly everything: Show needs none, Change and
 * Remove need one, and clicks without one are dropped.
 */
#include "platform/sim/SimTrayHost.h"

namespace {
// Between a person's separate clicks, and between the two of a double-click.
constexpr std::uint32_t ApartMs = 10000;
constexpr std::uint32_t DoubleMs = 100;
} // namespace

bool TSimTrayHost::Show(const TTrayLook& Look) {
  // Takes is asked only once the state fits, so a Show over a shown look fails without reaching
  // it.
  if (FShown || !Takes(TTrayRequest::Show))
    return false;
  FShown = Look;
  return true;
}

bool TSimTrayHost::Change(const TTrayLook& Look) {
  if (!FShown || !Takes(TTrayRequest::Change))
    return false;
  FShown = Look;
  return true;
}

bool TSimTrayHost::Remove() {
  if (!FShown || !Takes(TTrayRequest::Remove))
    return false;
  FShown.reset();
  return true;
}

void TSimTrayHost::StopShell() {
  FRunning = false;
  if (FShown) {
    // Cleared before the event, so that a handler of TrayEnded already finds nothing shown.
    FShown.reset();
    FEvents->TrayEnded();
  }
}

void TSimTrayHost::StartShell() {
  FRunning = true;
  // A look dropped by StopShell does not come back by itself; it takes a new Show.
  FEvents->TrayStarted();
}

void TSimTrayHost::Press(TMouseButton Button, TButtonAction Action, std::uint32_t Time,
                         TPoint Where) {
  if (FShown)
    FEvents->Button(Button, Action, Time, Where);
}

// Gives one finished event per click, where Press gives Down and Up singly.
void TSimTrayHost::WholeClick(TMouseButton Button, std::uint32_t Time, TPoint Where) {
  if (!FShown)
    return;
  switch (Button) {
  case TMouseButton::Left:
    FEvents->Activated(Time, Where);
    break;
  case TMouseButton::Right:
    FEvents->ContextRequested(Time, Where);
    break;
  case TMouseButton::Middle:
    FEvents->SecondaryActivated(Time, Where);
    break;
  }
}

void TSimTrayHost::Click(TTrayClick Click) {
  if (!FShown)
    return;
  if (Click == TTrayClick::PointerOver) {
    FEvents->PointerOver({});
    return;
  }
  const TMouseButton Button = Click == TTrayClick::Left || Click == TTrayClick::LeftDouble
                                  ? TMouseButton::Left
                              : Click == TTrayClick::Middle ? TMouseButton::Middle
                                                            : TMouseButton::Right;
  const bool Twice = Click == TTrayClick::LeftDouble || Click == TTrayClick::RightDouble;
  FClock += ApartMs;
  // From a clock of 0, a double-click goes down and up at 10000 and again at 10100, leaving the
  // clock at 10200.
  for (int Press = 0; Press < (Twice ? 2 : 1); ++Press, FClock += DoubleMs)
    for (const TButtonAction Action : {TButtonAction::Down, TButtonAction::Up})
      this->Press(Button, Action, FClock, {});
}
