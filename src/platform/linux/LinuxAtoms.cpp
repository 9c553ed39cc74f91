/*
 * Fills the fields of TLinuxAtoms from one table that pairs each field with its atom's name,
 * asking the X server for all of them together.
 */
#include "platform/linux/LinuxAtoms.h"

#include <array>
#include <utility>

TLinuxAtoms::TLinuxAtoms(Display* Connection) {
  // Each entry holds the address of a field and the name to intern for it. The array's size is
  // deduced and sizes the arrays below, so another atom needs only its field and an entry here.
  std::array Wanted{
      std::pair{&WmProtocols, "WM_PROTOCOLS"},
      std::pair{&WmDeleteWindow, "WM_DELETE_WINDOW"},
      std::pair{&WmState, "WM_STATE"},
      std::pair{&MotifWmHints, "_MOTIF_WM_HINTS"},
      std::pair{&NetWmPid, "_NET_WM_PID"},
      std::pair{&NetWmIcon, "_NET_WM_ICON"},
      std::pair{&NetWmName, "_NET_WM_NAME"},
      std::pair{&NetWmState, "_NET_WM_STATE"},
      std::pair{&NetWmStateAbove, "_NET_WM_STATE_ABOVE"},
      std::pair{&NetWmStateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
      std::pair{&NetWmStateSkipPager, "_NET_WM_STATE_SKIP_PAGER"},
      std::pair{&NetWmWindowType, "_NET_WM_WINDOW_TYPE"},
      std::pair{&NetWmWindowTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
      std::pair{&NetWmWindowTypeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
      std::pair{&NetActiveWindow, "_NET_ACTIVE_WINDOW"},
      std::pair{&NetFrameExtents, "_NET_FRAME_EXTENTS"},
      std::pair{&NetRequestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS"},
      std::pair{&NetSupported, "_NET_SUPPORTED"},
      std::pair{&NetWmMoveresize, "_NET_WM_MOVERESIZE"},
      std::pair{&NetSupportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
      std::pair{&NetWorkarea, "_NET_WORKAREA"},
      std::pair{&NetCurrentDesktop, "_NET_CURRENT_DESKTOP"},
      std::pair{&Utf8String, "UTF8_STRING"},
      std::pair{&ResourceManager, "RESOURCE_MANAGER"},
  };
  std::array<char*, Wanted.size()> Names{};
  for (std::size_t I = 0; I < Wanted.size(); ++I)
    Names[I] = const_cast<char*>(Wanted[I].second); // Xlib's declaration lacks the const
  std::array<Atom, Wanted.size()> Atoms{};
  // XFalse is the "only if exists" argument: a name no client has used yet gets a new atom instead
  // of None.
  XInternAtoms(Connection, Names.data(), static_cast<int>(Names.size()), XFalse, Atoms.data());
  for (std::size_t I = 0; I < Wanted.size(); ++I)
    *Wanted[I].first = Atoms[I];
}
