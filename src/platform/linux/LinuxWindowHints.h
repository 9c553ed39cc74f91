#pragma once
// What a top-level window tells the window manager (ICCCM and EWMH): who it is, its name, where
// it goes and how big it may be, its frame, its owner, its stacking and taskbar state, and the
// requests to raise and activate it.
// Implements: WM_CLASS "quiletta", "Quiletta", WM_CLIENT_MACHINE with _NET_WM_PID,
// WM_PROTOCOLS with WM_DELETE_WINDOW, WM_HINTS (takes the focus, shown normal), the name as
// WM_NAME and _NET_WM_NAME; WM_NORMAL_HINTS with the program's place and size as the user's
// (USPosition, USSize) and a fixed size for every frame but the sizeable one; _MOTIF_WM_HINTS
// (none for frameless windows; a dialog's title bar and border with only its move and close);
// WM_TRANSIENT_FOR and _NET_WM_WINDOW_TYPE; _NET_WM_STATE before a map (ABOVE, SKIP_TASKBAR,
// SKIP_PAGER) and as a client message while mapped; _NET_ACTIVE_WINDOW as an application's
// request.
// _NET_WM_ICON from the pictures of an ICO file.
// Leaves out: urgency, and the window manager's answers (it may refuse any hint).

#include "platform/emulation/Display.h"
#include "platform/linux/LinuxAtoms.h"
#include "platform/linux/Xlib.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace WindowHints {

// Everything a new window says once: its identity, protocols, frame, owner and type.
void SetIdentity(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
                 const TWindowTraits& Traits, Window Owner);
// The window's icon for task bars and switchers: every picture of the ICO file, as ARGB.
void SetIcon(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
             std::span<const std::uint8_t> Ico);
void SetName(Display* Connection, const TLinuxAtoms& Atoms, Window Id, std::string_view Name);
// Where the window goes and what size it keeps.
void SetPlacement(Display* Connection, Window Id, TWindowFrame Frame, const TRect& Bounds);
// The state that the next map starts the window in.
void SetStateForMap(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
                    const TWindowTraits& Traits);
// A mapped window asks to be kept above the others.
void RequestAbove(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id);
// A mapped window asks to be activated, as an application does (source indication 1).
void RequestActive(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id);

} // namespace WindowHints
