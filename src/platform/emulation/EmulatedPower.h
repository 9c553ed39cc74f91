#pragma once
// The power-off request's security and shutdown calls and the thread's execution state, answered
// as Windows answers them, over a power switch.
// Implements: the current process, its token (with the access it was opened with), the shutdown
// privilege's identifier ("SeShutdownPrivilege" = 19 on the local system), enabling it in the
// token when the account may power off (for an account that may not, a success that assigned
// nothing, as on Windows), and a shutdown request that is granted only with the privilege
// enabled and the switch powering off. The execution state: ES_CONTINUOUS sets what the system
// must stay awake for until set again, with the previous state as the result, or 0 when the
// switch cannot even ask for the hold; ES_SYSTEM_REQUIRED keeps the switch's hold, and a hold
// that the switch lost since leaves the state without it. Every call is told to the record of
// the calls (TPowerCalls), when there is one, with its arguments and outcome.
// Leaves out: other privileges and remote systems (their look-ups fail), restoring privileges;
// logging off and restarting (every shutdown request is a power-off); the display's and away
// mode's flags beyond recording them in the state; the one-off request without ES_CONTINUOUS,
// which has no idle timer to reset here and only returns the state.

#include "platform/PowerService.h"
#include "platform/emulation/PowerSwitch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The steps before the shutdown request that the tests can make fail.
enum class TPowerStep { OpenProcessToken, LookupPrivilegeValue, AdjustTokenPrivileges };

// What the power calls tell a record of them: each call with the arguments it was given and,
// once answered, its outcome; the execution state as it is asked for, before the switch hears.
class TPowerCalls {
 public:
  virtual ~TPowerCalls() = default;
  virtual void GetCurrentProcess() = 0;
  virtual void OpenProcessToken(std::uint32_t DesiredAccess, bool Succeeded) = 0;
  virtual void LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                     bool Succeeded) = 0;
  // `KnownToken`: the token is the one that OpenProcessToken handed out.
  virtual void AdjustTokenPrivileges(bool KnownToken, bool DisableAll,
                                     const TTokenPrivileges& NewState, std::uint32_t BufferLength,
                                     bool ReturnLengthGiven, bool Succeeded) = 0;
  virtual void ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason, bool Granted) = 0;
  virtual void SetThreadExecutionState(std::uint32_t Flags) = 0;
};

class TEmulatedPower : public TPowerService {
 public:
  // `Switch` and `Calls`, if any, outlive the service.
  explicit TEmulatedPower(TPowerSwitch& Switch, TPowerCalls* Calls = nullptr)
      : FSwitch(Switch), FCalls(Calls) {}

  // For the tests: the step fails from now on, as its Windows call can. No switch makes these
#include <cstddef>
#include <cstdint>
#include <string_view>
  void Fail(TPowerStep Step) {
    FFailing[static_cast<std::size_t>(Step)] = true;
  }

  TProcessHandle GetCurrentProcess() override;
  bool OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                        TTokenHandle& Token) override;
  bool LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                             TLuid& Luid) override;
  bool AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll, const TTokenPrivileges& NewState,
                             std::uint32_t BufferLength, std::uint32_t* ReturnLength) override;
  bool ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) override;
  std::uint32_t SetThreadExecutionState(std::uint32_t Flags) override;

 private:
  bool Fails(TPowerStep Step) const {
    return FFailing[static_cast<std::size_t>(Step)];
  }
#include <cstddef>
#include <cstdint>
#include <string_view>

  TPowerSwitch& FSwitch;
  TPowerCalls* FCalls; // none: the calls are not recorded
  std::array<bool, 3> FFailing{};
  std::uint32_t FTokenAccess = 0; // of the one token handed out, once opened
  bool FPrivilegeEnabled = false;
  std::uint32_t FExecutionState = 0; // the continuous flags, as the last ES_CONTINUOUS set them
};
