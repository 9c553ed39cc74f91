#pragma once
// The tray icon on a Linux desktop: a StatusNotifierItem on the session bus while a watcher takes
// it, and an icon in the XEmbed system tray while none does or there is no session bus, never
// both at once.
// Implements: showing, changing and removing the icon with its look; the item's left click
// (Activate) and right click (ContextMenu) as whole clicks in the monotonic clock's time, the
// menu's entry chosen; the XEmbed icon's presses and releases each on their own, in the X
// server's time; the switch between the two carriers as a watcher comes and goes; whether a tray
// shows the icon.
// Leaves out: the middle click of a StatusNotifierItem's host, pointer moves, and the tray's
// start and end (each carrier shows the icon again in a new tray by itself).

#include "platform/emulation/TrayIconHost.h"
#include "platform/linux/ForeignEvents.h"
#include "platform/linux/StatusNotifierItem.h"
#include "platform/linux/TrayItem.h"
#include "platform/linux/WaitSource.h"

#include <memory>
#include <optional>

class TLinuxTrayIcon : public TTrayIconHost, private TTrayItemClient {
 public:
  // Both outlive the icon; without `X` there is no XEmbed tray to fall back to.
  explicit TLinuxTrayIcon(TWaitSources& Waits, TSharedConnection* X = nullptr)
      : FWaits(Waits), FX(X) {}
  ~TLinuxTrayIcon() override;

  void SetEvents(TTrayIconEvents& Events) override { FEvents = &Events; }
  // Shown when the item's connection to the session bus is open (its name and registration are
  // answered later, in the message wait) or the XEmbed icon is made, a tray shows it or not yet;
  // without either it is not.
  bool Show(const TTrayLook& Look) override;
  bool Change(const TTrayLook& Look) override;
  bool Remove() override;
  // While a watcher has taken the item, or the XEmbed icon is docked in a tray.
  bool IsShownInTray() const override;

 private:
  // The XEmbed icon while the item has no watcher (or there is no item), none once one took it;
  // while one is asked, the carrier stays as it is: at the start none, for the second that a
  // watcher has to answer, rather than an XEmbed icon that would flash up for milliseconds.
  void ChooseCarrier();

  void Clicked(TMouseButton Button, TPoint Where) override;
  void MenuEntryChosen() override;
  void PointerButton(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                     TPoint Where) override;
  void TrayChanged() override;

  TWaitSources& FWaits;
  TSharedConnection* FX; // not owned; may be null
  TTrayIconEvents* FEvents = nullptr;
  std::optional<TTrayLook> FLook; // while shown
  // Owned, while shown: the item on the bus, if it could be put there, and the XEmbed icon while
  // no watcher takes the item.
  std::unique_ptr<TStatusNotifierItem> FItem;
  std::unique_ptr<TTrayItem> FEmbedded;
};
