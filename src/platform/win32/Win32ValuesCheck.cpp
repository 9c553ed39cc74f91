// Our own copies of Windows numbers (WindowsValues.h) must stay the Windows headers' values.

#include "platform/Region.h"
#include "platform/WindowsValues.h"

#include <windows.h>

#include <shellapi.h>

namespace V = WinValues;

// Each check runs while compiling, so a number that differs stops the build and nothing is left to
// do at run time. The window messages matter here because WindowProc hands Windows' own message
// number to the client unchanged.
static_assert(V::WmPaint == WM_PAINT);
static_assert(V::WmClose == WM_CLOSE);
static_assert(V::WmQueryEndSession == WM_QUERYENDSESSION);
static_assert(V::WmEndSession == WM_ENDSESSION);
static_assert(V::WmKeyDown == WM_KEYDOWN);
static_assert(V::WmKeyUp == WM_KEYUP);
static_assert(V::WmChar == WM_CHAR);
static_assert(V::WmSysKeyDown == WM_SYSKEYDOWN);
static_assert(V::WmSysKeyUp == WM_SYSKEYUP);
static_assert(V::WmSysChar == WM_SYSCHAR);
// Virtual-key codes arrive in the WParam of WM_KEYDOWN and WM_KEYUP, whereas WM_CHAR carries a
// character there.
static_assert(V::VkBack == VK_BACK);
static_assert(V::VkTab == VK_TAB);
static_assert(V::VkReturn == VK_RETURN);
static_assert(V::VkEscape == VK_ESCAPE);
static_assert(V::VkSpace == VK_SPACE);
static_assert(V::VkLeft == VK_LEFT);
static_assert(V::VkUp == VK_UP);
static_assert(V::VkRight == VK_RIGHT);
static_assert(V::VkDown == VK_DOWN);
static_assert(V::WmMouseMove == WM_MOUSEMOVE);
static_assert(V::WmLButtonDown == WM_LBUTTONDOWN);
static_assert(V::WmLButtonUp == WM_LBUTTONUP);
static_assert(V::WmLButtonDblClk == WM_LBUTTONDBLCLK);
static_assert(V::WmRButtonDown == WM_RBUTTONDOWN);
static_assert(V::WmRButtonUp == WM_RBUTTONUP);
static_assert(V::WmRButtonDblClk == WM_RBUTTONDBLCLK);
static_assert(V::WmMButtonDown == WM_MBUTTONDOWN);
static_assert(V::WmMButtonUp == WM_MBUTTONUP);
static_assert(V::WmCaptureChanged == WM_CAPTURECHANGED);
static_assert(V::WmMouseLeave == WM_MOUSELEAVE);
// These are bits that a mouse message combines in its WParam: the left button (1) held with Shift
// (4) gives 5. A wrong bit would read as another button or key.
static_assert(V::MkLButton == MK_LBUTTON);
static_assert(V::MkRButton == MK_RBUTTON);
static_assert(V::MkShift == MK_SHIFT);
static_assert(V::MkControl == MK_CONTROL);
static_assert(V::MkMButton == MK_MBUTTON);
// The region code casts a part's fill mode straight to the int that CreatePolygonRgn takes, so the
// enumerators themselves must have Windows' numbers.
static_assert(static_cast<int>(TPolyFillMode::Winding) == WINDING);
static_assert(static_cast<int>(TPolyFillMode::Alternate) == ALTERNATE);
static_assert(static_cast<int>(TRegionCombine::Or) == RGN_OR);
static_assert(static_cast<int>(TRegionCombine::Copy) == RGN_COPY);
// The notification-area numbers come from shellapi.h. The Nim values choose one action, while the
// Nif values are bits that say which fields of the icon's data are filled in.
static_assert(V::NimAdd == NIM_ADD);
static_assert(V::NimModify == NIM_MODIFY);
static_assert(V::NimDelete == NIM_DELETE);
static_assert(V::NifMessage == NIF_MESSAGE);
static_assert(V::NifIcon == NIF_ICON);
static_assert(V::NifTip == NIF_TIP);
// Access rights are bit masks, and KEY_ALL_ACCESS is several of them united, so it is compared as
// a whole. The Reg types below are plain numbers stored with a registry value, and a wrong one
// would make its bytes read as another type.
static_assert(V::KeyQueryValue == KEY_QUERY_VALUE);
static_assert(V::KeySetValue == KEY_SET_VALUE);
static_assert(V::KeyAllAccess == KEY_ALL_ACCESS);
static_assert(V::RegNone == REG_NONE);
static_assert(V::RegSz == REG_SZ);
static_assert(V::RegExpandSz == REG_EXPAND_SZ);
static_assert(V::RegBinary == REG_BINARY);
static_assert(V::RegDword == REG_DWORD);
static_assert(V::RegDwordBigEndian == REG_DWORD_BIG_ENDIAN);
static_assert(V::RegMultiSz == REG_MULTI_SZ);
static_assert(V::RegQword == REG_QWORD);
static_assert(V::ErrorSuccess == ERROR_SUCCESS);
static_assert(V::ErrorFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(V::ErrorAccessDenied == ERROR_ACCESS_DENIED);
static_assert(V::ErrorInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(V::ErrorInvalidParameter == ERROR_INVALID_PARAMETER);
static_assert(V::ErrorBadPathname == ERROR_BAD_PATHNAME);
static_assert(V::ErrorMoreData == ERROR_MORE_DATA);
static_assert(V::ErrorPathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(V::ErrorWriteFault == ERROR_WRITE_FAULT);
static_assert(V::ErrorReadFault == ERROR_READ_FAULT);
static_assert(V::ErrorDiskFull == ERROR_DISK_FULL);
static_assert(V::TokenQuery == TOKEN_QUERY);
static_assert(V::TokenAdjustPrivileges == TOKEN_ADJUST_PRIVILEGES);
static_assert(V::SePrivilegeEnabled == SE_PRIVILEGE_ENABLED);
// The Ewx and Es values are flags to be united: EWX_SHUTDOWN (1) with EWX_FORCE (4) is 5.
static_assert(V::EwxShutdown == EWX_SHUTDOWN);
static_assert(V::EwxForce == EWX_FORCE);
static_assert(V::EwxPowerOff == EWX_POWEROFF);
static_assert(V::EsSystemRequired == ES_SYSTEM_REQUIRED);
static_assert(V::EsContinuous == ES_CONTINUOUS);
// A message box style packs buttons, icon and default button into one number, and each mask cuts
// out one field. MB_YESNO (4), MB_ICONWARNING (0x30) and MB_DEFBUTTON2 (0x100) make 0x134, from
// which MB_ICONMASK (0xF0) gives back 0x30. ShowMessageBox passes the style on unchanged.
static_assert(V::MbTypeMask == MB_TYPEMASK);
static_assert(V::MbOk == MB_OK);
static_assert(V::MbOkCancel == MB_OKCANCEL);
static_assert(V::MbYesNoCancel == MB_YESNOCANCEL);
static_assert(V::MbYesNo == MB_YESNO);
static_assert(V::MbRetryCancel == MB_RETRYCANCEL);
static_assert(V::MbIconMask == MB_ICONMASK);
static_assert(V::MbIconError == MB_ICONERROR);
static_assert(V::MbIconQuestion == MB_ICONQUESTION);
static_assert(V::MbIconWarning == MB_ICONWARNING);
static_assert(V::MbIconInformation == MB_ICONINFORMATION);
static_assert(V::MbDefMask == MB_DEFMASK);
static_assert(V::MbDefButton1 == MB_DEFBUTTON1);
static_assert(V::MbDefButton2 == MB_DEFBUTTON2);
static_assert(V::MbDefButton3 == MB_DEFBUTTON3);
// MessageBoxW answers with these ids, and ShowMessageBox returns them untranslated, so callers can
// compare against the program's own names.
static_assert(V::IdOk == IDOK);
static_assert(V::IdCancel == IDCANCEL);
static_assert(V::IdRetry == IDRETRY);
static_assert(V::IdYes == IDYES);
static_assert(V::IdNo == IDNO);
