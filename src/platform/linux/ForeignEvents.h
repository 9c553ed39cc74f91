#pragma once
// The window system's X connection for the backend's parts that keep X windows of their own on
// it (the XEmbed tray icon): the connection itself, and the events of every window that is none
// of the window system's (the root, a tray's manager, the part's own windows), taken in the same
// message wait, so that such a part needs no connection, thread or wake-up of its own.

#include "platform/linux/Xlib.h"

// Sees the events of windows the window system does not own; each one filters what is its own.
class TForeignEvents {
 public:
  virtual ~TForeignEvents() = default;
  virtual void ForeignEvent(const XEvent& Event) = 0;
};

class TSharedConnection {
 public:
  virtual ~TSharedConnection() = default;
  // The open display, owned by the window system, open while it is.
  virtual Display* Connection() const = 0;
  virtual int ScreenNumber() const = 0;
  // A hook is not owned; it is removed before it ends, and may be removed while it is called.
  virtual void AddForeignEvents(TForeignEvents& Hook) = 0;
  virtual void RemoveForeignEvents(TForeignEvents& Hook) = 0;
};
