/*
 * Passes each call to the Windows function of the same name, converting handles, LUIDs and
 * privilege records on the way. Out parameters for a token or a LUID are written only on success.
 * To enable a privilege, a caller opens the process's token, looks up the privilege's LUID and
 * gives both to AdjustTokenPrivileges.
 */
#include "platform/win32/Win32PowerService.h"

#include <windows.h>

#include <string>

namespace {

HANDLE Handle(std::uintptr_t Value) {
  return reinterpret_cast<HANDLE>(Value);
}

TOKEN_PRIVILEGES ToWindows(const TTokenPrivileges& Privileges) {
  // The record has room for one privilege, so PrivilegeCount must not be above 1.
  TOKEN_PRIVILEGES Set{};
  Set.PrivilegeCount = Privileges.PrivilegeCount;
  Set.Privileges[0].Luid.LowPart = Privileges.Luid.LowPart;
  Set.Privileges[0].Luid.HighPart = Privileges.Luid.HighPart;
  Set.Privileges[0].Attributes = Privileges.Attributes;
  return Set;
}

} // namespace

// The system returns a pseudo handle here, which needs no closing.
TProcessHandle TWin32PowerService::GetCurrentProcess() {
  return static_cast<TProcessHandle>(reinterpret_cast<std::uintptr_t>(::GetCurrentProcess()));
}

bool TWin32PowerService::OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                                          TTokenHandle& Token) {
  HANDLE Opened = nullptr;
  if (!::OpenProcessToken(Handle(static_cast<std::uintptr_t>(Process)), DesiredAccess, &Opened))
    return false;
  Token = static_cast<TTokenHandle>(reinterpret_cast<std::uintptr_t>(Opened));
  return true;
}

bool TWin32PowerService::LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                               TLuid& Luid) {
  // A string_view need not end in a null, which the system's call relies on, hence the copies.
  const std::string System(SystemName);
  const std::string Privilege(Name);
  LUID Found{};
  if (!::LookupPrivilegeValueA(System.c_str(), Privilege.c_str(), &Found))
    return false;
  Luid = {Found.LowPart, Found.HighPart};
  return true;
}

bool TWin32PowerService::AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll,
                                               const TTokenPrivileges& NewState,
                                               std::uint32_t BufferLength,
                                               std::uint32_t* ReturnLength) {
  TOKEN_PRIVILEGES New = ToWindows(NewState);
  DWORD Length = 0;
  // The previous state is not asked for. The call also succeeds when the token lacks the
  // privilege; GetLastError then gives ERROR_NOT_ALL_ASSIGNED.
  const BOOL Succeeded = ::AdjustTokenPrivileges(
      Handle(static_cast<std::uintptr_t>(Token)), DisableAll ? TRUE : FALSE, &New, BufferLength,
      nullptr, ReturnLength != nullptr ? &Length : nullptr);
  if (ReturnLength != nullptr)
    *ReturnLength = Length;
  return Succeeded != FALSE;
}

bool TWin32PowerService::ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) {
  return ::ExitWindowsEx(Flags, Reason) != FALSE;
}

// Returns the thread's previous state, or 0 when the call fails.
std::uint32_t TWin32PowerService::SetThreadExecutionState(std::uint32_t Flags) {
  return ::SetThreadExecutionState(static_cast<EXECUTION_STATE>(Flags));
}
