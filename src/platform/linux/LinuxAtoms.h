#pragma once
// The X atoms the window system speaks through: the window manager's protocols and hints of
// ICCCM and EWMH, and the Motif hints that take a window's decorations away.
// Implements: interning them all in one round trip at start. Leaves out: checking them against
// _NET_SUPPORTED (a window manager that lacks one ignores its property or message), but for the
// requests that stand in for an order the window manager did not follow (LinuxWindowManager.cpp).

#include "platform/linux/Xlib.h"

struct TLinuxAtoms {
  Atom WmProtocols = XNone;
  Atom WmDeleteWindow = XNone;
  Atom WmState = XNone;
  Atom MotifWmHints = XNone;
  Atom NetWmPid = XNone;
  Atom NetWmIcon = XNone;
  Atom NetWmName = XNone;
  Atom NetWmState = XNone;
  Atom NetWmStateAbove = XNone;
  Atom NetWmStateSkipTaskbar = XNone;
  Atom NetWmStateSkipPager = XNone;
  Atom NetWmWindowType = XNone;
  Atom NetWmWindowTypeDialog = XNone;
  Atom NetWmWindowTypeNormal = XNone;
  Atom NetActiveWindow = XNone;
  Atom NetFrameExtents = XNone;
  Atom NetRequestFrameExtents = XNone;
  Atom NetSupported = XNone;
  Atom NetWmMoveresize = XNone;
  Atom NetSupportingWmCheck = XNone;
  Atom NetWorkarea = XNone;
  Atom NetCurrentDesktop = XNone;
  Atom Utf8String = XNone;
  Atom ResourceManager = XNone;

  // `Connection` is not kept.
  explicit TLinuxAtoms(Display* Connection);
};
