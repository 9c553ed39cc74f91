/*
 * Plays the chain of calls that leads to a shutdown: the process handle opens the token, the token
 * and the looked-up identifier enable the privilege, and the privilege lets ExitWindowsEx through.
 * Two fields carry the state between the steps, the access the token was opened with and whether
 * the privilege is enabled. Each step settles its outcome first and then records the call with it,
 * so failed calls are listed too. The execution state is kept apart and has no effect on the
 * chain.
 */
#include "platform/sim/SimPowerService.h"

#include "platform/WindowsValues.h"

#include <algorithm>

namespace {

constexpr auto CurrentProcess = static_cast<TProcessHandle>(~std::uintptr_t{0}); // as Windows'
// The one token handed out; AdjustTokenPrivileges refuses a different one.
constexpr auto ProcessToken = static_cast<TTokenHandle>(0x44);
constexpr TLuid ShutdownPrivilege{19, 0};

std::string Quoted(std::string_view Text) {
  std::string Result(1, '"');
  Result.append(Text).push_back('"');
  return Result;
}
const char* Outcome(bool Succeeded) {
  return Succeeded ? "ok" : "failed";
}

} // namespace

// There is no way back from a failing step, and naming it twice changes nothing.
void TSimPowerService::Fail(TPowerStep Step) {
  FFailing.push_back(Step);
}

bool TSimPowerService::Fails(TPowerStep Step) const {
  return std::find(FFailing.begin(), FFailing.end(), Step) != FFailing.end();
}

void TSimPowerService::Record(std::string Call) {
  // The journal gets its own prefixed copy before Call is moved into the list.
  FJournal.Add("power: " + Call);
  FCalls.push_back(std::move(Call));
}

TProcessHandle TSimPowerService::GetCurrentProcess() {
  Record("GetCurrentProcess()");
  return CurrentProcess;
}

bool TSimPowerService::OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                                        TTokenHandle& Token) {
  // On failure Token and the remembered access stay as they were.
  const bool Succeeded = Process == CurrentProcess && !Fails(TPowerStep::OpenProcessToken);
  if (Succeeded) {
    Token = ProcessToken;
    // Remembered because the right to adjust is checked only later, in AdjustTokenPrivileges.
    // Opening again replaces it.
    FTokenAccess = DesiredAccess;
  }
  Record("OpenProcessToken(current process, access " + std::to_string(DesiredAccess) + ") " +
         Outcome(Succeeded));
  return Succeeded;
}

bool TSimPowerService::LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                             TLuid& Luid) {
  // An empty system name means the local system. The privilege's name must match exactly, letter
  // case included.
  const bool Succeeded = SystemName.empty() && Name == "SeShutdownPrivilege" &&
                         !Fails(TPowerStep::LookupPrivilegeValue);
  if (Succeeded)
    Luid = ShutdownPrivilege;
  Record("LookupPrivilegeValueA(" + Quoted(SystemName) + ", " + Quoted(Name) + ") " +
         Outcome(Succeeded));
  return Succeeded;
}

bool TSimPowerService::AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll,
                                             const TTokenPrivileges& NewState,
                                             std::uint32_t BufferLength,
                                             std::uint32_t* ReturnLength) {
  // The right token is not enough: it must have been opened with the right to adjust. Before the
  // first opening the access is 0, so the call fails.
  const bool MayAdjust =
      Token == ProcessToken && (FTokenAccess & WinValues::TokenAdjustPrivileges) != 0;
  const bool Succeeded = MayAdjust && !Fails(TPowerStep::AdjustTokenPrivileges);
  if (Succeeded) {
    // Like Windows, an account without the privilege gets a success that assigned nothing.
    const bool EnablesShutdown = !DisableAll && NewState.PrivilegeCount == 1 &&
                                 NewState.Luid == ShutdownPrivilege &&
                                 (NewState.Attributes & WinValues::SePrivilegeEnabled) != 0;
    // Each successful call sets this anew, so one that disables all, or does not enable exactly
    // this privilege, takes an earlier grant away. A failed call leaves it alone.
    FPrivilegeEnabled = EnablesShutdown && FAccountMayShutDown;
    if (ReturnLength != nullptr)
      *ReturnLength = 0;
  }
  Record("AdjustTokenPrivileges(" + std::string(Token == ProcessToken ? "token" : "bad token") +
         ", disable all " + (DisableAll ? "true" : "false") + ", count " +
         std::to_string(NewState.PrivilegeCount) + " luid " +
         std::to_string(NewState.Luid.LowPart) + " attributes " +
         std::to_string(NewState.Attributes) + ", length " + std::to_string(BufferLength) +
         ", return length " + (ReturnLength != nullptr ? "given" : "none") + ") " +
         Outcome(Succeeded));
  return Succeeded;
}

bool TSimPowerService::ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) {
  // Only the privilege decides; Flags and Reason are just recorded.
  const bool Granted = FPrivilegeEnabled;
  if (Granted)
    ++FShutdownsStarted;
  Record("ExitWindowsEx(" + std::to_string(Flags) + ", " + std::to_string(Reason) + ") " +
         (Granted ? "granted" : "refused"));
  return Granted;
}

bool TSimPowerService::SystemKeptAwake() const {
  return (FExecutionState & WinValues::EsSystemRequired) != 0;
}

std::uint32_t TSimPowerService::SetThreadExecutionState(std::uint32_t Flags) {
  using WinValues::EsContinuous;
  using WinValues::EsSystemRequired;
  // Counts each request, including those that leave the state as it was.
  ++FExecutionStateRequests;
  // Taken before the state changes. The continuous bit is added back because the stored flags
  // never hold it. After a continuous request with system required, a plain continuous one returns
  // both bits and ends the keeping awake.
  const std::uint32_t Previous = EsContinuous | FExecutionState;
  // Without ES_CONTINUOUS the flags only reset the idle timers once; the state stays.
  if ((Flags & EsContinuous) != 0)
    FExecutionState = Flags & ~EsContinuous;
  std::string Call = "SetThreadExecutionState(";
  Call += (Flags & EsContinuous) != 0 ? "continuous" : "once";
  if ((Flags & EsSystemRequired) != 0)
    Call += ", system required";
  // Goes straight to the journal and not through Record, so that Calls() lists the shutdown chain
  // alone.
  FJournal.Add("power: " + Call + ")");
  return Previous;
}
