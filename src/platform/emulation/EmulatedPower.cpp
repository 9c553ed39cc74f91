#include "platform/emulation/EmulatedPower.h"

#include "platform/WindowsValues.h"

#include <string>

namespace {

constexpr auto CurrentProcess = static_cast<TProcessHandle>(~std::uintptr_t{0}); // as Windows'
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

template <typename TCall>
void TEmulatedPower::Record(TCall Call) {
  if (FJournal != nullptr)
    FJournal->Add("power: " + Call());
}

TProcessHandle TEmulatedPower::GetCurrentProcess() {
  Record([] { return std::string("GetCurrentProcess()"); });
  return CurrentProcess;
}

bool TEmulatedPower::OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                                      TTokenHandle& Token) {
  const bool Succeeded = Process == CurrentProcess && !Fails(TPowerStep::OpenProcessToken);
  if (Succeeded) {
    Token = ProcessToken;
    FTokenAccess = DesiredAccess;
  }
  Record([&] {
    return "OpenProcessToken(current process, access " + std::to_string(DesiredAccess) + ") " +
           Outcome(Succeeded);
  });
  return Succeeded;
}

bool TEmulatedPower::LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                           TLuid& Luid) {
  const bool Succeeded = SystemName.empty() && Name == "SeShutdownPrivilege" &&
                         !Fails(TPowerStep::LookupPrivilegeValue);
  if (Succeeded)
    Luid = ShutdownPrivilege;
  Record([&] {
    return "LookupPrivilegeValueA(" + Quoted(SystemName) + ", " + Quoted(Name) + ") " +
           Outcome(Succeeded);
  });
  return Succeeded;
}

bool TEmulatedPower::AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll,
                                           const TTokenPrivileges& NewState,
                                           std::uint32_t BufferLength,
                                           std::uint32_t* ReturnLength) {
  const bool MayAdjust =
      Token == ProcessToken && (FTokenAccess & WinValues::TokenAdjustPrivileges) != 0;
  const bool Succeeded = MayAdjust && !Fails(TPowerStep::AdjustTokenPrivileges);
  if (Succeeded) {
    // Like Windows, an account without the privilege gets a success that assigned nothing.
    const bool EnablesShutdown = !DisableAll && NewState.PrivilegeCount == 1 &&
                                 NewState.Luid == ShutdownPrivilege &&
                                 (NewState.Attributes & WinValues::SePrivilegeEnabled) != 0;
    FPrivilegeEnabled = EnablesShutdown && FSwitch.AccountMayPowerOff();
    if (ReturnLength != nullptr)
      *ReturnLength = 0;
  }
  Record([&] {
    return "AdjustTokenPrivileges(" + std::string(Token == ProcessToken ? "token" : "bad token") +
           ", disable all " + (DisableAll ? "true" : "false") + ", count " +
           std::to_string(NewState.PrivilegeCount) + " luid " +
           std::to_string(NewState.Luid.LowPart) + " attributes " +
           std::to_string(NewState.Attributes) + ", length " + std::to_string(BufferLength) +
           ", return length " + (ReturnLength != nullptr ? "given" : "none") + ") " +
           Outcome(Succeeded);
  });
  return Succeeded;
}

bool TEmulatedPower::ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) {
  const bool Granted = FPrivilegeEnabled && FSwitch.PowerOff();
  Record([&] {
    return "ExitWindowsEx(" + std::to_string(Flags) + ", " + std::to_string(Reason) + ") " +
           (Granted ? "granted" : "refused");
  });
  return Granted;
}

std::uint32_t TEmulatedPower::SetThreadExecutionState(std::uint32_t Flags) {
  using WinValues::EsContinuous;
  using WinValues::EsSystemRequired;
  Record([&] {
    std::string Call = "SetThreadExecutionState(";
    Call += (Flags & EsContinuous) != 0 ? "continuous" : "once";
    if ((Flags & EsSystemRequired) != 0)
      Call += ", system required";
    return Call + ")";
  });
  if ((FExecutionState & EsSystemRequired) != 0 && !FSwitch.KeepingAwake())
    FExecutionState &= ~EsSystemRequired; // the hold was refused after it was asked for
  const std::uint32_t Previous = EsContinuous | FExecutionState;
  if ((Flags & EsContinuous) == 0)
    return Previous;
  const bool Kept = (FExecutionState & EsSystemRequired) != 0;
  const bool Wanted = (Flags & EsSystemRequired) != 0;
  if (Wanted && !Kept && !FSwitch.KeepAwake())
    return 0; // the state stays as it was, as when Windows refuses
  if (!Wanted && Kept)
    FSwitch.LetSleep();
  FExecutionState = Flags & ~EsContinuous;
  return Previous;
}
