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
inline constexpr std::uint32_t WmKeyDown = 0x0100;
inline constexpr std::uint32_t WmKeyUp = 0x0101;
inline constexpr std::uint32_t WmChar = 0x0102;
inline constexpr std::uint32_t WmSysKeyDown = 0x0104;
inline constexpr std::uint32_t WmSysKeyUp = 0x0105;
inline constexpr std::uint32_t WmSysChar = 0x0106;
inline constexpr std::uint32_t WmMouseMove = 0x0200;
inline constexpr std::uint32_t WmLButtonDown = 0x0201;
inline constexpr std::uint32_t WmLButtonUp = 0x0202;
inline constexpr std::uint32_t WmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t WmRButtonDown = 0x0204;
inline constexpr std::uint32_t WmRButtonUp = 0x0205;
inline constexpr std::uint32_t WmRButtonDblClk = 0x0206;
inline constexpr std::uint32_t WmMButtonDown = 0x0207;
inline constexpr std::uint32_t WmMButtonUp = 0x0208;
inline constexpr std::uint32_t WmMButtonDblClk = 0x0209;
inline constexpr std::uint32_t WmCaptureChanged = 0x0215;
inline constexpr std::uint32_t WmMouseLeave = 0x02A3;

// Virtual-key codes; letters and digits are their capitals' ASCII codes.
inline constexpr std::uint16_t VkBack = 0x08;
inline constexpr std::uint16_t VkTab = 0x09;
inline constexpr std::uint16_t VkReturn = 0x0D;
inline constexpr std::uint16_t VkEscape = 0x1B;
inline constexpr std::uint16_t VkSpace = 0x20;
inline constexpr std::uint16_t VkLeft = 0x25;
inline constexpr std::uint16_t VkUp = 0x26;
inline constexpr std::uint16_t VkRight = 0x27;
inline constexpr std::uint16_t VkDown = 0x28;

// Flags in the wParam of pointer messages.
inline constexpr std::uintptr_t MkLButton = 0x0001;
inline constexpr std::uintptr_t MkRButton = 0x0002;
inline constexpr std::uintptr_t MkShift = 0x0004;
inline constexpr std::uintptr_t MkControl = 0x0008;
inline constexpr std::uintptr_t MkMButton = 0x0010;

// The notification icon's requests and the fields they carry.
inline constexpr std::uint32_t NimAdd = 0;
inline constexpr std::uint32_t NimModify = 1;
inline constexpr std::uint32_t NimDelete = 2;
inline constexpr std::uint32_t NifMessage = 0x0001;
inline constexpr std::uint32_t NifIcon = 0x0002;
inline constexpr std::uint32_t NifTip = 0x0004;

// Registry access, value types and results.
inline constexpr std::uint32_t KeyQueryValue = 0x0001;
inline constexpr std::uint32_t KeySetValue = 0x0002;
inline constexpr std::uint32_t KeyAllAccess = 0x000F003F;
inline constexpr std::uint32_t RegNone = 0;
inline constexpr std::uint32_t RegSz = 1;
inline constexpr std::uint32_t RegExpandSz = 2;
inline constexpr std::uint32_t RegBinary = 3;
inline constexpr std::uint32_t RegDword = 4;
inline constexpr std::uint32_t RegDwordBigEndian = 5;
inline constexpr std::uint32_t RegMultiSz = 7;
inline constexpr std::uint32_t RegQword = 11;
inline constexpr std::int32_t ErrorSuccess = 0;
inline constexpr std::int32_t ErrorFileNotFound = 2;
inline constexpr std::int32_t ErrorPathNotFound = 3;
inline constexpr std::int32_t ErrorAccessDenied = 5;
inline constexpr std::int32_t ErrorInvalidHandle = 6;
inline constexpr std::int32_t ErrorWriteFault = 29;
inline constexpr std::int32_t ErrorReadFault = 30;
inline constexpr std::int32_t ErrorInvalidParameter = 87;
inline constexpr std::int32_t ErrorDiskFull = 112;
inline constexpr std::int32_t ErrorBadPathname = 161;
inline constexpr std::int32_t ErrorMoreData = 234;

// Access token and privilege values of the power-off request.
inline constexpr std::uint32_t TokenQuery = 0x0008;
inline constexpr std::uint32_t TokenAdjustPrivileges = 0x0020;
inline constexpr std::uint32_t SePrivilegeEnabled = 0x0002;

// Shutdown flags of ExitWindowsEx.
inline constexpr std::uint32_t EwxShutdown = 0x0001;
inline constexpr std::uint32_t EwxForce = 0x0004;
inline constexpr std::uint32_t EwxPowerOff = 0x0008;

// SetThreadExecutionState: what the system must stay awake for, until set again.
inline constexpr std::uint32_t EsSystemRequired = 0x00000001;
inline constexpr std::uint32_t EsContinuous = 0x80000000;

// Message box styles, and the answers that are also the modal results of dialog buttons.
// A style is one of each group: the buttons, the icon, the default button.
inline constexpr std::uint32_t MbTypeMask = 0x000F;
inline constexpr std::uint32_t MbOk = 0x0000;
inline constexpr std::uint32_t MbOkCancel = 0x0001;
inline constexpr std::uint32_t MbYesNoCancel = 0x0003;
inline constexpr std::uint32_t MbYesNo = 0x0004;
inline constexpr std::uint32_t MbRetryCancel = 0x0005;
inline constexpr std::uint32_t MbIconMask = 0x00F0;
inline constexpr std::uint32_t MbIconError = 0x0010;
inline constexpr std::uint32_t MbIconQuestion = 0x0020;
inline constexpr std::uint32_t MbIconWarning = 0x0030;
inline constexpr std::uint32_t MbIconInformation = 0x0040;
inline constexpr std::uint32_t MbDefMask = 0x0F00;
inline constexpr std::uint32_t MbDefButton1 = 0x0000;
inline constexpr std::uint32_t MbDefButton2 = 0x0100;
inline constexpr std::uint32_t MbDefButton3 = 0x0200;
inline constexpr std::int32_t IdOk = 1;
inline constexpr std::int32_t IdCancel = 2;
inline constexpr std::int32_t IdRetry = 4;
inline constexpr std::int32_t IdYes = 6;
inline constexpr std::int32_t IdNo = 7;

} // namespace WinValues
