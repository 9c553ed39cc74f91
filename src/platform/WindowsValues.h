#pragma once
// The Windows numbers that code above the platform has to name, as our own values, so that no
// layer but platform/win32 includes a Windows header. platform/win32 checks them against the
// Windows headers at compile time.

#include <cstdint>

namespace WinValues {

// Window messages that reach a form's window procedure.
inline constexpr std::uint32_t WmPaint = 0x000F;
inline constexpr std::uint32_t WmClose = 0x0010;
inline constexpr std::uint32_t WmQueryEndSession = 0x0011;
inline constexpr std::uint32_t WmEndSession = 0x0016;
inline constexpr std::uint32_t WmApp = 0x8000;

// Access token and privilege values of the power-off request.
inline constexpr std::uint32_t TokenQuery = 0x0008;
inline constexpr std::uint32_t TokenAdjustPrivileges = 0x0020;
inline constexpr std::uint32_t SePrivilegeEnabled = 0x0002;

// Shutdown flags of ExitWindowsEx.
inline constexpr std::uint32_t EwxShutdown = 0x0001;
inline constexpr std::uint32_t EwxForce = 0x0004;
inline constexpr std::uint32_t EwxPowerOff = 0x0008;

// Message box styles and answers.
inline constexpr std::uint32_t MbOk = 0x0000;
inline constexpr std::uint32_t MbIconError = 0x0010;
inline constexpr std::int32_t IdOk = 1;

} // namespace WinValues
