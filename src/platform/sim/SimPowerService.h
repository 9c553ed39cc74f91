#pragma once
// The simulated security and shutdown calls.
// Implements: the current process, its token (with the access it was opened with), the
// shutdown privilege's identifier ("SeShutdownPrivilege" = 19 on the local system), enabling it
// in the token when the account holds it, and a shutdown request that the machine grants only
// with the privilege enabled. Every call is recorded with its arguments, and the first three
// steps can each be made to fail. The thread's execution state: what the system is kept awake
// for (recorded apart from the shutdown calls).
// Leaves out: other privileges and remote systems (their look-ups fail), restoring privileges;
// the system actually sleeping (nothing here ever sleeps), the display's and away mode's flags
// beyond recording them.

#include "platform/PowerService.h"
#include "platform/emulation/CallJournal.h"

#include <string>
#include <vector>

enum class TPowerStep { OpenProcessToken, LookupPrivilegeValue, AdjustTokenPrivileges };

class TSimPowerService : public TPowerService {
 public:
  explicit TSimPowerService(TCallJournal& Journal) : FJournal(Journal) {}

  // The step fails from now on, as its Windows call would.
  void Fail(TPowerStep Step);
  // Whether the user's account holds the shutdown privilege at all (it does unless told).
  void SetAccountMayShutDown(bool May) { FAccountMayShutDown = May; }

  const std::vector<std::string>& Calls() const { return FCalls; }
  // How many shutdown requests the machine granted.
  int ShutdownsStarted() const { return FShutdownsStarted; }
  // Whether the program keeps the system from sleeping now, and how often it changed that.
  bool SystemKeptAwake() const;
  int ExecutionStateRequests() const { return FExecutionStateRequests; }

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
  void Record(std::string Call);
  bool Fails(TPowerStep Step) const;

  TCallJournal& FJournal;
  std::vector<std::string> FCalls;
  std::vector<TPowerStep> FFailing;
  bool FAccountMayShutDown = true;
  std::uint32_t FTokenAccess = 0; // of the one token handed out, once opened
  bool FPrivilegeEnabled = false;
  int FShutdownsStarted = 0;
  std::uint32_t FExecutionState = 0; // the continuous flags, as the last ES_CONTINUOUS set them
  int FExecutionStateRequests = 0;
};
