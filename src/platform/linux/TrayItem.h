#pragma once
// The icon in a Linux desktop's tray as the tray icon (LinuxTrayIcon.h) sees each of its
// carriers: what it shows, and what a person does with it. The StatusNotifierItem
// (StatusNotifierItem.h) is one carrier, the XEmbed tray icon (XEmbedTrayIcon.h) the other.

#include "platform/Geometry.h"
#include "platform/Pointer.h"
#include "platform/emulation/TrayIconHost.h"

#include <cstdint>

// What a person does with the icon.
class TTrayItemClient {
 public:
  virtual ~TTrayItemClient() = default;
  // A whole click at `Where` on the screen, where the tray reports only those: the primary one
  // (the left button), a request for the menu (the right button) or the middle one.
  virtual void Clicked(TMouseButton Button, TPoint Where) = 0;
  // The one entry of the icon's own menu chosen.
  virtual void MenuEntryChosen() = 0;
  // A button pressed or released on the icon at `At` (ms) and `Where` on the screen, where the
  // icon gets the pointer itself.
  virtual void PointerButton(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                             TPoint Where) = 0;
  // Whether a tray takes the carrier changed (see TStatusNotifierItem::WatcherState).
  virtual void TrayChanged() = 0;
};

class TTrayItem {
 public:
  virtual ~TTrayItem() = default; // the icon goes from the tray
  // Shows the look from now on, telling the tray what changed.
  virtual void Show(const TTrayLook& Look) = 0;
  // Whether a tray shows the icon now.
  virtual bool IsShownInTray() const = 0;
};
