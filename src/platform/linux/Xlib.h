#pragma once
// The only way into the X headers: every file of platform/linux includes this one, never an X
// header itself. X defines None, Bool, Status, True, False and Success as macros, which would
// rewrite our own names (TWindowHandle::None and the like) in every header included after it;
// they are undone here, and X's values stay reachable under names of our own. Another X header
// that the backend needs goes into the list below, before the macros are undone, since X's
// headers use those macros themselves. X's types (Window, Display, Screen, Region, Cursor, Atom,
// Time...) are global names that no header can undo: in the backend, no variable or parameter
// takes one of those names, which -Wshadow would refuse.

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

// X's values, taken from its macros before they go.
using XBool = Bool;
using XStatus = Status;
inline constexpr XID XNone = None; // the null window, pixmap, cursor, atom...
inline constexpr XBool XTrue = True;
inline constexpr XBool XFalse = False;
inline constexpr int XSuccess = Success;

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
