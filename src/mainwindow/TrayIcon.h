#pragma once
// The main window's icon in the taskbar's notification area: one record for every request, and
// the message under which the shell reports the mouse on it.

#include "platform/NotifyIcon.h"

#include <cstdint>
#include <string_view>

// In the range of message numbers that Windows leaves to applications.
inline constexpr std::uint32_t WM_TRAYNOTIFY = 34567;

// Filled once while the main window is made; afterwards only its icon changes. Written only by
// the tray icon's own code (TrayIcon.cpp); the rest of the program reads it.
extern TNotifyIconData TrayIconData;

// Shell_NotifyIconA with TrayIconData; its result is of no use to the program.
void SendTrayRequest(std::uint32_t Message);
// Gives the icon another picture (the record's icon, then the modify request) and its menu's
// entry the text that goes with it.
void ChangeTrayIcon(TIconHandle Icon, std::string_view MenuText);
