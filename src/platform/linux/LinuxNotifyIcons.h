#pragma once
// The notification icon on a Linux desktop: the program's tray record turned into a tray item,
// whose clicks come back as the callback message Windows' shell posts. The item is a
// StatusNotifierItem on the session bus while a watcher takes it, and an icon in the XEmbed
// system tray while none does or there is no session bus: never both at once.
// Implements: NIM_ADD, NIM_MODIFY (icon, tip, callback message) and NIM_DELETE of one icon; the
// icon's pictures at 16 and 32 pixels from its ICO bytes, and its entries for the XEmbed icon to
// scale; the item's left click (Activate) as the left button's press and release, its right
// click (ContextMenu) and the menu's entry as the right button's, the second of two clicks soon
// and near each other as a double-click's; the XEmbed icon's presses and releases each as their
// own message, as Windows' shell sends them, with its double-clicks (both by DoubleClicks.h); the
// menu text; the switch between the two carriers as a watcher comes and goes; whether a tray
// shows the icon.
// Leaves out: more than one icon at a time, the middle click of a StatusNotifierItem's host (as
// Windows' tray, which gives the middle button nothing to do), pointer moves, balloon tips.

#include "platform/NotifyIcon.h"
#include "platform/emulation/DoubleClicks.h"
#include "platform/linux/ForeignEvents.h"
#include "platform/linux/IconResources.h"
#include "platform/linux/StatusNotifierItem.h"
#include "platform/linux/TrayItem.h"
#include "platform/linux/WaitSource.h"

#include <memory>
#include <optional>
#include <string>

class TLinuxNotifyIcons : public TNotifyIcons, private TTrayItemClient {
 public:
  // All four outlive the notification icons; without `X` there is no XEmbed tray to fall back
  // to.
  TLinuxNotifyIcons(TWindowSystem& Windows, TWaitSources& Waits, const TIconResources& Icons,
                    TSharedConnection* X = nullptr)
      : FWindows(Windows), FWaits(Waits), FIcons(Icons), FX(X) {}
  ~TLinuxNotifyIcons() override;

  // An add is done when the item's connection to the session bus is open (its name and
  // registration are answered later, in the message wait) or the XEmbed icon is made, a tray
  // shows it or not yet (as a shell that is not running yet on Windows); without either it is
  // not.
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  void SetMenuText(const TNotifyIconData& Data, std::string_view Text) override;
  // While a watcher has taken the item, or the XEmbed icon is docked in a tray.
  bool IsShownInTray(const TNotifyIconData& Data) const override;

 private:
  struct TShownIcon {
    TWindowHandle Window;
    std::uint32_t Id;
    std::uint32_t CallbackMessage;
    TIconHandle Icon;
    std::string Tip;
    std::string MenuText;
  };

  bool Add(const TNotifyIconData& Data);
  bool IsShown(const TNotifyIconData& Data) const;
  TTrayItemLook Look() const;
  // Tells each carrier the look of now.
  void Show();
  void Post(std::uint32_t Pointer);
  // The XEmbed icon while the item has no watcher (or there is no item), none once one took it;
  // while one is asked, the carrier stays as it is: at the start none, for the second that a
  // watcher has to answer, rather than an XEmbed icon that would flash up for milliseconds.
  void ChooseCarrier();

  void Clicked(TMouseButton Button, TPoint Where) override;
  void MenuEntryChosen() override;
  void PointerButton(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                     TPoint Where) override;
  void TrayChanged() override;

  TWindowSystem& FWindows;
  TWaitSources& FWaits;
  const TIconResources& FIcons;
  TSharedConnection* FX; // not owned; may be null
  std::optional<TShownIcon> FShown;
  // Owned, while FShown is there: the item on the bus, if it could be put there, and the XEmbed
  // icon while no watcher takes the item.
  std::unique_ptr<TStatusNotifierItem> FItem;
  std::unique_ptr<TTrayItem> FEmbedded;
  // Each carrier's own: the item's clicks come in the monotonic clock's time, the XEmbed icon's
  // presses in the X server's.
  TTrayPointer FItemClicks, FIconPresses;
};
