// The power-off request at the end of an expired countdown.

#include "mainwindow/MainWindow.h"
#include "platform/Platform.h"
#include "platform/WindowsValues.h"
#include "toolkit/Exception.h"

void TFTimer::ShutDownComputer() {
  using namespace WinValues;
  TPowerService& Power = ThePlatform().Power();
  // Enabling the shutdown privilege ends by raising at every step, success included, so that
  // the one handler below makes the request on every path, exactly once; whether the request
  // is granted is the system's business, and nothing is reported.
  try {
    TTokenHandle Token = TTokenHandle::None;
    if (!Power.OpenProcessToken(Power.GetCurrentProcess(), TokenAdjustPrivileges | TokenQuery,
                                Token))
      throw Exception("");
    TTokenPrivileges Privileges;
    if (!Power.LookupPrivilegeValueA("", "SeShutdownPrivilege", Privileges.Luid))
      throw Exception("");
    Privileges.PrivilegeCount = 1;
    Privileges.Attributes = SePrivilegeEnabled;
    std::uint32_t ReturnLength = 0;
    Power.AdjustTokenPrivileges(Token, false, Privileges, 0, &ReturnLength);
    throw Exception("");
  } catch (const Exception&) {
    Power.ExitWindowsEx(EwxShutdown | EwxForce | EwxPowerOff, 0);
  }
}
