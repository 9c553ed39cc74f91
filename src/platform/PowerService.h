#pragma once
// The security and shutdown calls of the power-off request, shaped as the Windows calls that
// make it: the caller builds the same values and sees the same results; and the request that
// keeps the system from sleeping meanwhile.

#include <cstdint>
#include <string_view>

enum class TProcessHandle : std::uintptr_t {};
enum class TTokenHandle : std::uintptr_t { None = 0 };

struct TLuid {
  std::uint32_t LowPart = 0;
  std::int32_t HighPart = 0;
  friend bool operator==(const TLuid&, const TLuid&) = default;
};

// A privilege set with room for the one entry that the program adjusts.
struct TTokenPrivileges {
  std::uint32_t PrivilegeCount = 0;
  TLuid Luid;
  std::uint32_t Attributes = 0;
};

class TPowerService {
 public:
  virtual ~TPowerService() = default;
  virtual TProcessHandle GetCurrentProcess() = 0;
  // Each returns whether the call succeeded, as the Windows call's non-zero result.
  virtual bool OpenProcessToken(TProcessHandle Process, std::uint32_t DesiredAccess,
                                TTokenHandle& Token) = 0;
  // An empty system name is the local system.
  virtual bool LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                     TLuid& Luid) = 0;
  // Never asks for the previous state.
  virtual bool AdjustTokenPrivileges(TTokenHandle Token, bool DisableAll,
                                     const TTokenPrivileges& NewState, std::uint32_t BufferLength,
                                     std::uint32_t* ReturnLength) = 0;
  virtual bool ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason) = 0;
  // What the system must stay awake for (ES_ flags; with ES_CONTINUOUS until set again). The
  // previous state, or 0 when refused.
  virtual std::uint32_t SetThreadExecutionState(std::uint32_t Flags) = 0;
};
