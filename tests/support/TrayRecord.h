#pragma once
// The tray record that the program gives the notification icons: its window, callback message,
// icon and tip "Quiletta".

#include "platform/NotifyIcon.h"
#include "platform/WindowsValues.h"

#include <algorithm>
#include <cstdint>

inline TNotifyIconData TrayRecord(TWindowHandle Receiver, std::uint32_t CallbackMessage,
                                  TIconHandle Icon) {
  TNotifyIconData Data;
  Data.cbSize = sizeof Data;
  Data.hWnd = Receiver;
  Data.uFlags = WinValues::NifMessage | WinValues::NifIcon | WinValues::NifTip;
  Data.uCallbackMessage = CallbackMessage;
  Data.hIcon = Icon;
  std::copy_n("Quiletta", 9, Data.szTip);
  return Data;
}
