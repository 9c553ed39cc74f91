// The tray icon: added with the main window, changed by the start/stop toggle, removed first
// thing when the main window closes; its left button shows the window, its right button (or its
// menu's one entry, where the notification area shows a menu instead) starts or stops the
// countdown.

#include "mainwindow/TrayIcon.h"

#include "mainwindow/MainWindow.h"
#include "platform/Platform.h"
#include "platform/WindowsValues.h"
#include "toolkit/Application.h"

#include <algorithm>
#include <string_view>

TNotifyIconData TrayIconData;

void SendTrayRequest(std::uint32_t Message) {
  ThePlatform().NotifyIcons().ShellNotifyIconA(Message, TrayIconData);
}

void ChangeTrayIcon(TIconHandle Icon, std::string_view MenuText) {
  TrayIconData.hIcon = Icon;
  SendTrayRequest(WinValues::NimModify);
  ThePlatform().NotifyIcons().SetMenuText(TrayIconData, MenuText);
}

void TFTimer::AddTrayIcon() {
  using namespace WinValues;
  TrayIconData.cbSize = sizeof(TNotifyIconData);
  TrayIconData.hWnd = Handle();
  TrayIconData.uID = 0;
  TrayIconData.uFlags = NifMessage | NifIcon | NifTip;
  TrayIconData.uCallbackMessage = WM_TRAYNOTIFY;
  TrayIconData.hIcon = Application->Icon();
  constexpr std::string_view Tip = "Quiletta";
  std::fill(std::begin(TrayIconData.szTip), std::end(TrayIconData.szTip), '\0');
  std::copy(Tip.begin(), Tip.end(), TrayIconData.szTip);
  FTaskbarCreated = ThePlatform().WindowSystem().RegisterWindowMessageA("TaskbarCreated");
  SendTrayRequest(NimAdd);
  ThePlatform().NotifyIcons().SetMenuText(TrayIconData, "Start"); // added stopped
}

void TFTimer::AddTrayIconAgain() {
  // With the picture of now. A shell that still holds the icon (it tells its windows so on
  // other occasions too) refuses the add and takes the change.
  if (!ThePlatform().NotifyIcons().ShellNotifyIconA(WinValues::NimAdd, TrayIconData))
    SendTrayRequest(WinValues::NimModify);
  ThePlatform().NotifyIcons().SetMenuText(TrayIconData, ShowsRunning() ? "Stop" : "Start");
}

bool TFTimer::WndProc(TWindowMessage& Message) {
  if (FTaskbarCreated != 0 && Message.Msg == FTaskbarCreated) {
    // The taskbar started anew (after a crash, or late at log-on) with no icon of ours: without
    // it a hidden window could not be brought back, nor the countdown stopped.
    AddTrayIconAgain();
    return TForm::WndProc(Message);
  }
  if (Message.Msg != WM_TRAYNOTIFY)
    return TForm::WndProc(Message);
  // lParam carries the mouse message; wParam, the icon's number, is always ours.
  switch (Message.LParam) {
  case WinValues::WmLButtonDown:
    // Shown where it was, in its normal state, as any showing is (a minimised window is
    // restored); only the last minute also brings it to the front of other programs' windows.
    SetVisible(true);
    break;
  case WinValues::WmRButtonDown:
    lbOnOffMouseUp(lbOnOff, TMouseButton::Left, {}, 0, 0);
    break;
  default: // moves, releases, double-clicks, the middle button
    break;
  }
  return true; // never passed on
}
