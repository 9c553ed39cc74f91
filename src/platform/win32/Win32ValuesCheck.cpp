// Our own copies of Windows numbers (WindowsValues.h) must stay the Windows headers' values.

#include "platform/WindowsValues.h"

#include <windows.h>

namespace V = WinValues;

static_assert(V::WmPaint == WM_PAINT);
static_assert(V::WmClose == WM_CLOSE);
static_assert(V::WmQueryEndSession == WM_QUERYENDSESSION);
static_assert(V::WmEndSession == WM_ENDSESSION);
static_assert(V::WmApp == WM_APP);
static_assert(V::TokenQuery == TOKEN_QUERY);
static_assert(V::TokenAdjustPrivileges == TOKEN_ADJUST_PRIVILEGES);
static_assert(V::SePrivilegeEnabled == SE_PRIVILEGE_ENABLED);
static_assert(V::EwxShutdown == EWX_SHUTDOWN);
static_assert(V::EwxForce == EWX_FORCE);
static_assert(V::EwxPowerOff == EWX_POWEROFF);
static_assert(V::MbOk == MB_OK);
static_assert(V::MbIconError == MB_ICONERROR);
static_assert(V::IdOk == IDOK);
