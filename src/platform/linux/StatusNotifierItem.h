#pragma once
// The tray icon as a StatusNotifierItem on the session bus, with a one-entry menu for hosts that
// answer a right click only with the item's menu. No sd-bus type shows here.

#include "platform/linux/TrayItem.h"
#include "platform/linux/WaitSource.h"

#include <memory>

// Where the item stands with the tray's watcher.
enum class TWatcherState {
  Registering, // asked the watcher to take the item; no answer yet
  Registered,  // the watcher took it: a tray shows it
  NoWatcher,   // none on the bus (or it refused); registered again when one appears
};

class TStatusNotifierItem : public TTrayItem {
 public:
  virtual TWatcherState WatcherState() const = 0;
  bool InTray() const override { return WatcherState() == TWatcherState::Registered; }
};

// The item on the session bus, its connection among `Waits` until it goes; none when there is no
// session bus or the item cannot be put on it. `Client` and `Waits` outlive the item.
std::unique_ptr<TStatusNotifierItem>
OpenStatusNotifierItem(TTrayItemClient& Client, TWaitSources& Waits, const TTrayItemLook& Look);
