#pragma once
// The power switch on Linux: logind on the system bus.
// Implements: powering off as logind's PowerOffWithFlags with no flags, or PowerOff without
// asking when a logind too old to know the first answers that it lacks it: one request reaches
// logind, it waits a few seconds at most, and it is accepted only when logind accepted it;
// whether the account may power off, always yes (logind and its policy decide when asked);
// keeping the system awake as one "sleep:idle" inhibitor lock, asked for without waiting and
// taken when logind's answer comes through the message wait, held until let sleep or the
// destruction (a lock that comes after that is dropped as it comes), and refused at once when no
// bus can be reached or the request cannot be sent; a lock refused later is no longer kept, and the
// next hold asks again. A missing bus or logind is a refusal, never an exception, and each failed
// call writes one line on the standard error. The connection is opened for a call and closed once
// no answer is awaited; its descriptor and the lock's are closed on exec. Leaves out: logging off
// and restarting, asking the user for a password (logind's policy answers without one), and keeping
// the display on.

#include "platform/emulation/PowerSwitch.h"
#include "platform/linux/WaitSource.h"

#include <memory>

struct sd_bus_message; // sd-bus's, kept out of this header

class TLogindPowerSwitch : public TPowerSwitch, private TWaitSource {
 public:
  // `Waits` outlives the switch; logind's answers to the lock are read in its wait.
  explicit TLogindPowerSwitch(TWaitSources& Waits);
  TLogindPowerSwitch(const TLogindPowerSwitch&) = delete;
  TLogindPowerSwitch& operator=(const TLogindPowerSwitch&) = delete;
  ~TLogindPowerSwitch() override;

  bool AccountMayPowerOff() const override { return true; }
  bool PowerOff() override;
  bool KeepAwake() override;
  void LetSleep() override;
  bool KeepingAwake() const override { return FKeepAwake; }

 private:
  // The system bus, the lock's pending call and its answer's handler, kept out of this header.
  struct TConnection;

  // TWaitSource: the connection while it is open.
  int Descriptor() const override;
  short Events() const override;
  std::optional<std::uint64_t> Deadline() const override;
  void Process() override;

  // The connection, opened now if it is not open; none (said on the standard error) when the
  // bus cannot be reached.
  TConnection* Connection();
  // Closes the connection, a pending lock failing with `Why` (an errno value).
  void CloseConnection(int Why);
  // Closes the connection unless an answer is awaited on it.
  void DropIdleConnection();
  bool LockAsked() const;
  // Sends the lock's call; false (said on the standard error) when it cannot be sent.
  bool AskForLock();
  void TakeLock(sd_bus_message* Reply);
  void ReleaseLock();

  TWaitSources& FWaits;
  std::unique_ptr<TConnection> FConnection; // owned; none while no call needs it
  int FLock = -1;                           // our copy of the inhibitor's descriptor, owned
  bool FKeepAwake = false;                  // wanted, and neither let sleep nor refused since
};
