#pragma once
// The power-off request and the keep-awake request on Linux, through logind on the system bus.
// Implements: the privilege steps of the Windows path, which succeed with nothing to do (logind
// and its policy decide who may switch the computer off); the shutdown request, whatever its
// flags, as logind's PowerOffWithFlags with no flags, or PowerOff without asking when a logind
// too old to know the first answers that it lacks it: one request reaches logind, and the result
// is true only when logind accepted it; keeping the system awake (ES_CONTINUOUS with
// ES_SYSTEM_REQUIRED) as one "sleep:idle" inhibitor lock, held until ES_CONTINUOUS alone or the
// destruction releases it, with the previous state as the result, or 0 when the lock is refused.
// Every call gives up after a few seconds, and a missing bus or logind is a refusal, never an
// exception. The connection is opened when first needed and kept while the lock is held; its
// descriptor and the lock's are closed on exec.
// Leaves out: logging off and restarting (every request is a power-off), asking the user for a
// password (logind's policy answers without one), the display's and away mode's flags beyond
// recording them in the state, and the one-off request without ES_CONTINUOUS, which has no idle
// timer to reset here.

#include "platform/PowerService.h"

#include <memory>

class TLinuxPowerService : public TPowerService {
 public:
  TLinuxPowerService();
  TLinuxPowerService(const TLinuxPowerService&) = delete;
  TLinuxPowerService& operator=(const TLinuxPowerService&) = delete;
  ~TLinuxPowerService() override;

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
  struct TConnection; // the system bus, kept out of this header

  // The connection, opened now if it is not open; none when the bus cannot be reached.
  TConnection* Connection();
  // Closes the connection unless the lock needs it.
  void DropIdleConnection();
  bool TakeLock();
  void ReleaseLock();

  std::unique_ptr<TConnection> FConnection; // owned; none until needed
  int FLock = -1;                           // our copy of the inhibitor's descriptor, owned
  std::uint32_t FExecutionState = 0;        // the continuous flags, as ES_CONTINUOUS last set them
};
