#pragma once
// The power-off request and the keep-awake request on Linux, through logind on the system bus.
// Implements: the privilege steps of the Windows path, which succeed with nothing to do (logind
// and its policy decide who may switch the computer off); the shutdown request, whatever its
// flags, as logind's PowerOffWithFlags with no flags, or PowerOff without asking when a logind
// too old to know the first answers that it lacks it: one request reaches logind, it waits a few
// seconds at most, and the result is true only when logind accepted it; keeping the system awake
// (ES_CONTINUOUS with ES_SYSTEM_REQUIRED) as one "sleep:idle" inhibitor lock, asked for without
// waiting and taken when logind's answer comes through the message wait, held until
// ES_CONTINUOUS alone or the destruction releases it (a lock that comes after that is dropped
// as it comes), with the previous state as the result, or 0 when no bus can be reached to ask;
// a lock refused later leaves the state without ES_SYSTEM_REQUIRED, and the next start asks
// again. A missing bus or logind is a refusal, never an exception, and each failed call writes
// one line on the standard error. The connection is opened for a call and closed once no answer
// is awaited; its descriptor and the lock's are closed on exec.
// Leaves out: logging off and restarting (every request is a power-off), asking the user for a
// password (logind's policy answers without one), the display's and away mode's flags beyond
// recording them in the state, and the one-off request without ES_CONTINUOUS, which has no idle
// timer to reset here.

#include "platform/PowerService.h"
#include "platform/linux/WaitSource.h"

#include <memory>

struct sd_bus_message; // sd-bus's, kept out of this header

class TLinuxPowerService : public TPowerService, private TWaitSource {
 public:
  // `Waits` outlives the service; logind's answers to the lock are read in its wait.
  explicit TLinuxPowerService(TWaitSources& Waits);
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
  // The lock will not come: the state no longer says that the system is kept awake.
  void LockRefused();
  void ReleaseLock();

  TWaitSources& FWaits;
  std::unique_ptr<TConnection> FConnection; // owned; none while no call needs it
  int FLock = -1;                           // our copy of the inhibitor's descriptor, owned
  // The continuous flags, as ES_CONTINUOUS last set them; ES_SYSTEM_REQUIRED while the lock is
  // held or asked for.
  std::uint32_t FExecutionState = 0;
};
