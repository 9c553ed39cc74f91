#pragma once
// The tray icon as a StatusNotifierItem on the session bus, with a one-entry menu for hosts that
// answer a right click only with the item's menu. No sd-bus type shows here.

#include "platform/linux/TrayItem.h"
#include "platform/linux/WaitSource.h"

#include <memory>

// Where the item stands with the tray's watcher.
enum class TWatcherState {
  Registering, // asked the bus for the item's name or the watcher to take it; no answer yet
  Registered,  // the watcher took it: a tray shows it
  // None took it: none is on the bus, it refused, the bus failed, or the request has had no
  // answer for a second (an answer that comes still counts). Asked again when a watcher appears,
  // and after a refusal.
  NoWatcher,
};

class TStatusNotifierItem : public TTrayItem {
 public:
  virtual TWatcherState WatcherState() const = 0;
  bool IsShownInTray() const override { return WatcherState() == TWatcherState::Registered; }
};

// The item on the session bus, its connection among `Waits` until it goes; none when there is no
// session bus or the item cannot be put on it. Nothing waits for the bus: the item's name and
// its registration are asked for and answered in the message wait. `Client` and `Waits` outlive
// the item.
std::unique_ptr<TStatusNotifierItem>
OpenStatusNotifierItem(TTrayItemClient& Client, TWaitSources& Waits, const TTrayLook& Look);
