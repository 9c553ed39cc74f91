/*
 * Walks through the Windows calls a program makes to power off: open the process token, look up
 * the privilege, enable it, request the shutdown. State carries from step to step: the access kept
 * when the token opens decides whether it may be adjusted, and the adjustment sets the flag that
 * the shutdown request needs. The look-up keeps nothing and only gives the caller the identifier
 * to hand back. The execution state stands apart from that chain and shares only the switch and
 * the call record with it.
 */
#include "platform/emulation/EmulatedPower.h"

#include "platform/WindowsValues.h"

namespace {

constexpr auto CurrentProcess = static_cast<TProcessHandle>(~std::uintptr_t{0}); // as Windows'
constexpr auto ProcessToken = static_cast<TTokenHandle>(0x44);
constexpr TLuid ShutdownPrivilege{19, 0};

} // namespace

TProcessHandle TEmulatedPower::GetCurrentProcess() {
  if (FCalls != nullptr)
    FCalls->GetCurrentProcess();
  return CurrentProcess;
}

bool TEmulatedPower::OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                                      TTokenHandle& Token) {
  // The token and its access are written only on success. There is one token, so a later
  // successful open replaces the access the earlier one was given.
  const bool Succeeded = Process == CurrentProcess && !Fails(TPowerStep::OpenProcessToken);
  if (Succeeded) {
    Token = ProcessToken;
    FTokenAccess = DesiredAccess;
  }
  if (FCalls != nullptr)
    FCalls->OpenProcessToken(DesiredAccess, Succeeded);
  return Succeeded;
}

bool TEmulatedPower::LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                           TLuid& Luid) {
  const bool Succeeded = SystemName.empty() && Name == "SeShutdownPrivilege" &&
                         !Fails(TPowerStep::LookupPrivilegeValue);
  if (Succeeded)
    Luid = ShutdownPrivilege;
  if (FCalls != nullptr)
    FCalls->LookupPrivilegeValueA(SystemName, Name, Succeeded);
  return Succeeded;
}

bool TEmulatedPower::AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll,
                                           const TTokenPrivileges& NewState,
                                           std::uint32_t BufferLength,
                                           std::uint32_t* ReturnLength) {
  // Opening the token is not enough: it must have been opened with the right to adjust privileges,
  // or this step fails before any planned failure is asked about.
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
  if (FCalls != nullptr)
    FCalls->AdjustTokenPrivileges(Token == ProcessToken, DisableAll, NewState, BufferLength,
                                  ReturnLength != nullptr, Succeeded);
  return Succeeded;
}

bool TEmulatedPower::ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) {
  // The switch is reached only once the privilege is enabled, so a request made without it cannot
  // start a power-off.
  const bool Granted = FPrivilegeEnabled && FSwitch.PowerOff();
  if (FCalls != nullptr)
    FCalls->ExitWindowsEx(Flags, Reason, Granted);
  return Granted;
}

std::uint32_t TEmulatedPower::SetThreadExecutionState(std::uint32_t Flags) {
  using WinValues::EsContinuous;
  using WinValues::EsSystemRequired;
  if (FCalls != nullptr)
    FCalls->SetThreadExecutionState(Flags);
  // Must come before the previous state is worked out: a lost hold is then not reported, and a new
  // request for it asks the switch again.
  if ((FExecutionState & EsSystemRequired) != 0 && !FSwitch.KeepingAwake())
    FExecutionState &= ~EsSystemRequired; // the hold was refused after it was asked for
  const std::uint32_t Previous = EsContinuous | FExecutionState;
  if ((Flags & EsContinuous) == 0)
    return Previous;
  // The switch hears only of changes: wanting a hold that is already kept does not call KeepAwake
  // a second time.
  const bool Kept = (FExecutionState & EsSystemRequired) != 0;
  const bool Wanted = (Flags & EsSystemRequired) != 0;
  if (Wanted && !Kept && !FSwitch.KeepAwake())
    return 0; // the state stays as it was, as when Windows refuses
  if (!Wanted && Kept)
    FSwitch.LetSleep();
  FExecutionState = Flags & ~EsContinuous;
  return Previous;
}
