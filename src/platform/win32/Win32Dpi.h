#pragma once
// The screen's dots per inch on Windows, from the calls that the Windows at hand has: each
// window's and each monitor's from Windows 10 (1607) and 8.1, where the program is per-monitor
// aware (its manifest says so); else the system's, the same for every window and monitor, as a
// system-aware program on Windows 7 sees it.
// Implements: the DPI of a window and of the system, the monitors with their DPI (the primary
// first), and a frame's size at a DPI. Leaves out: a monitor's own DPI on Windows 8 and 7, which
// know none (the system's stands for it).

#include "platform/scale/Monitor.h"

#include <windows.h>

#include <vector>

namespace Win32Dpi {

UINT OfSystem();
UINT OfWindow(HWND Window);
std::vector<TMonitor> Monitors();
// The outer rectangle of a window of these styles whose client area is `Client`, at `Dpi`.
RECT Outer(const RECT& Client, DWORD Style, DWORD ExStyle, UINT Dpi);

} // namespace Win32Dpi
