#pragma once
// What the window manager tells of a top-level window, and what the window system asks it to tell.
// Implements: WM_STATE (the ICCCM state the window manager put the window in), _NET_FRAME_EXTENTS
// (the frame's borders round the window) and _NET_REQUEST_FRAME_EXTENTS (a window manager's
// estimate of them for a window not yet mapped), reading _NET_SUPPORTED, and the running window
// manager's name (_NET_WM_NAME of the _NET_SUPPORTING_WM_CHECK window).
// Leaves out: _NET_WM_STATE as the window manager changes it (WM_STATE tells minimising).

#include "platform/emulation/Display.h"
#include "platform/linux/LinuxAtoms.h"
#include "platform/linux/Xlib.h"

#include <cstdint>
#include <optional>
#include <string>

namespace WindowState {

// WithdrawnState, NormalState or IconicState; none while the window manager set none.
std::optional<long> ReadWmState(Display* Connection, const TLinuxAtoms& Atoms, Window Id);
std::optional<TFrameBorders> ReadFrameExtents(Display* Connection, const TLinuxAtoms& Atoms,
                                              Window Id);
// Whether the running window manager lists `Feature` in _NET_SUPPORTED.
bool Supports(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Atom Feature);
// The name that the running window manager gives itself; none without one, or where one that
// ended left its check window named behind.
std::optional<std::string> WindowManagerName(Display* Connection, const TLinuxAtoms& Atoms,
                                             Window Root);
// Asks the window manager to set _NET_FRAME_EXTENTS on a window it does not manage yet.
void RequestFrameExtents(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id);

} // namespace WindowState
