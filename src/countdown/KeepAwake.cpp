/*
 * Turns the wish to stay awake into a Windows request, with FHeld remembering the last one.
 */
#include "countdown/KeepAwake.h"

#include "platform/Platform.h"
#include "platform/WindowsValues.h"

void TKeepAwake::Hold(bool Held) {
  if (Held == FHeld)
    return;
  FHeld = Held;
  using namespace WinValues;
  // EsContinuous makes the state last until the next call; sent alone, it withdraws the earlier
  // request.
  ThePlatform().Power().SetThreadExecutionState(Held ? EsContinuous | EsSystemRequired
                                                     : EsContinuous);
}
