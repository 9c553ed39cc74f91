#pragma once
// The security, shutdown and keep-awake calls over kernel32, advapi32 and user32, one to one.
// Implements: every call of the power service. Leaves out: nothing.

#include "platform/PowerService.h"

class TWin32PowerService : public TPowerService {
 public:
  TProcessHandle GetCurrentProcess() override;
  bool OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                        TTokenHandle& Token) override;
  bool LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                             TLuid& Luid) override;
  bool AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll, const TTokenPrivileges& NewState,
                             std::uint32_t BufferLength, std::uint32_t* ReturnLength) override;
  bool ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) override;
  std::uint32_t SetThreadExecutionState(std::uint32_t Flags) override;
};
