#pragma once
// The notification icons of Windows' shell over one icon of a desktop's tray (TrayIconHost.h),
// for every backend that is not Windows.
// Implements: the first form of the record (its size checked; the window, number, NIF_MESSAGE,
// NIF_ICON and NIF_TIP with the 64-byte tip); NIM_ADD, NIM_MODIFY and NIM_DELETE with the
// shell's answers (an add of an icon there is, a modify or delete of one there is not, or a
// request the host refused, fails and changes nothing); the icon handle turned into pictures of
// each size its ICO file has, and the file's own entries; the menu text; the host's clicks as the
// callback message with the mouse message in lParam and the number in wParam, the second press
// soon and near as a double-click's (DoubleClicks.h), the menu's entry as the right button's
// press and release; a tray that ends taking the icon, and "TaskbarCreated" posted when one
// starts; each request told to the record of the calls (TNotifyIconCalls), when there is one.
// Leaves out: more than one icon at a time, balloon tips and the later forms of the record,
// "TaskbarCreated" for windows that never asked for an icon (only they listen for it).

#include "platform/NotifyIcon.h"
#include "platform/emulation/DoubleClicks.h"
#include "platform/emulation/IconResources.h"
#include "platform/emulation/TrayIconHost.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

// The icon as the shell holds it.
struct TShellIcon {
  TIconHandle Icon;
  std::string Tip;
  std::uint32_t CallbackMessage; // 0: none, and no callbacks
  std::string MenuText;          // empty until set
};

// What the shell's requests tell a record of them: each request once answered, with its record,
// the name of the record's icon (as the icon lookup names it) and whether it was done.
class TNotifyIconCalls {
 public:
  virtual ~TNotifyIconCalls() = default;
  virtual void ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data,
                                std::string_view IconName, bool Done) = 0;
};

class TEmulatedNotifyIcons : public TNotifyIcons, private TTrayIconEvents {
 public:
  // All four outlive the notification icons; without `Calls` the requests are not recorded.
  TEmulatedNotifyIcons(TWindowSystem& Windows, TTrayIconHost& Host, const TIconResources& Icons,
                       TNotifyIconCalls* Calls = nullptr);

  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  // Kept with the icon while there is one; ignored without.
  void SetMenuText(const TNotifyIconData& Data, std::string_view Text) override;
  bool IsShownInTray(const TNotifyIconData& Data) const override;

  // The icon of window `Receiver` with number `Id`, while the shell holds it.
  std::optional<TShellIcon> Icon(TWindowHandle Receiver, std::uint32_t Id = 0) const;

 private:
  bool Holds(const TNotifyIconData& Data) const;
  bool Request(std::uint32_t Message, const TNotifyIconData& Data);
  bool Add(const TNotifyIconData& Data);
  bool Modify(const TNotifyIconData& Data);
  bool Delete();
  TTrayLook LookOf(const TShellIcon& Icon) const;
  void Post(std::uint32_t Mouse);

  void Activated(std::uint32_t At, TPoint Where) override;
  void ContextRequested(std::uint32_t At, TPoint Where) override;
  void SecondaryActivated(std::uint32_t At, TPoint Where) override;
  void MenuEntryChosen() override;
  void Button(TMouseButton Button, TButtonAction Action, std::uint32_t At, TPoint Where) override;
  void PointerOver(TPoint Where) override;
  void TrayStarted() override;
  void TrayEnded() override;

  TWindowSystem& FWindows;
  TTrayIconHost& FHost;
  const TIconResources& FIcons;
  TNotifyIconCalls* FCalls; // may be null
  TWindowHandle FWindow = TWindowHandle::None;
  std::uint32_t FId = 0;
  std::optional<TShellIcon> FHeld; // of FWindow and FId
  std::set<TWindowHandle> FAskers; // every window that asked for an icon
  // One for each way a host reports the pointer: their times may come from different clocks.
  TTrayPointer FPresses, FWholeClicks;
};
