#pragma once
// What the emulated power service needs of the machine, in the machine's own terms: switching
// the computer off, and keeping the system from going to sleep on its own meanwhile.
// A backend must: say whether this account may power the computer off at all (a backend whose
// system decides that only when asked says yes); power the computer off when asked, waiting a
// few seconds at most, and say whether that was accepted; hold the system awake until it is let
// sleep, asking for the hold without waiting for the answer and saying at once when it cannot
// even ask; and say at any time whether the hold is still held or coming: a hold refused after
// it was asked for is given up by the backend, which then says no.

class TPowerSwitch {
 public:
  virtual ~TPowerSwitch() = default;

  virtual bool AccountMayPowerOff() const = 0;
  // Whether the computer is powering off now.
  virtual bool PowerOff() = 0;
  // Called only while no hold is kept. False when the hold cannot be asked for.
  virtual bool KeepAwake() = 0;
  // Called only while a hold is kept; a hold still coming is given up when it comes.
  virtual void LetSleep() = 0;
  virtual bool KeepingAwake() const = 0;
};
