// The window manager's part in a window's place and state: its frame round a window, where it maps
// a window, and its minimising.
// Implements: the frame's borders for each kind of frame (asked before any window of that kind is
// shown, with _NET_REQUEST_FRAME_EXTENTS on a window never mapped, then kept as the mapped windows'
// _NET_FRAME_EXTENTS tell them), so that a framed window's bounds are its outer ones as on
// Windows; a window mapped elsewhere than it asked moved back to its place; minimising as the
// window manager did it (WM_STATE), and a dialog that it minimised restored at once, as Windows
// never minimises one.
// Leaves out: frames that change while a window is hidden, a window manager that minimises without
// WM_STATE, and one that answers the frame's request later than FrameAnswerMs (the window's own
// _NET_FRAME_EXTENTS then count from its first map on).

#include "platform/linux/LinuxWindowHints.h"
#include "platform/linux/LinuxWindowState.h"
#include "platform/linux/LinuxWindowSystem.h"
#include "platform/linux/MonotonicClock.h"

#include <poll.h>

#include <utility>

namespace {

// A window manager answers a request at once; one that is busy or gone has this long.
constexpr std::uint64_t FrameAnswerMs = 300;

TWindowHandle HandleOf(Window Id) {
  return static_cast<TWindowHandle>(Id);
}

} // namespace

TFrameExtents TLinuxWindowSystem::FrameExtentsFor(const TWindowOptions& Options) const {
  // A frameless window has none, whatever a window manager puts round it: its place is its own.
  if (Options.Frame == TWindowFrame::None)
    return {};
  if (const auto Known = FFrameExtents.find(Options.Frame); Known != FFrameExtents.end())
    return Known->second;
  const TFrameExtents Asked = AskFrameExtents(Options);
  FFrameExtents[Options.Frame] = Asked;
  return Asked;
}

// A window with these options, never mapped, for the window manager to tell the frame it would
// get; none where the window manager cannot tell.
TFrameExtents TLinuxWindowSystem::AskFrameExtents(const TWindowOptions& Options) const {
  if (!WindowState::Supports(FDisplay, FAtoms, FRoot, FAtoms.NetRequestFrameExtents))
    return {};
  XSetWindowAttributes Attributes{};
  Attributes.event_mask = PropertyChangeMask;
  const Window Probe = XCreateWindow(FDisplay, FRoot, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWEventMask, &Attributes);
  const TLinuxWindow* Owner = Find(Options.Owner);
  WindowHints::SetIdentity(FDisplay, FAtoms, Probe, Options, Owner != nullptr ? Owner->Id : XNone);
  WindowHints::SetStateForMap(FDisplay, FAtoms, Probe, Options);
  WindowState::RequestFrameExtents(FDisplay, FAtoms, FRoot, Probe);
  // Only the probe's events are taken here; the others wait in Xlib's queue for the loop.
  const std::uint64_t Until = MonotonicMs() + FrameAnswerMs;
  std::optional<TFrameExtents> Answer;
  for (;;) {
    XEvent Event;
    while (!Answer && XCheckTypedWindowEvent(FDisplay, Probe, PropertyNotify, &Event) != XFalse)
      if (Event.xproperty.atom == FAtoms.NetFrameExtents)
        Answer = WindowState::ReadFrameExtents(FDisplay, FAtoms, Probe);
    const std::uint64_t Now = MonotonicMs();
    if (Answer || Now >= Until)
      break;
    pollfd Connection{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&Connection, 1, static_cast<int>(Until - Now));
  }
  XDestroyWindow(FDisplay, Probe);
  return Answer.value_or(TFrameExtents{});
}

void TLinuxWindowSystem::OnProperty(TLinuxWindow& Target, const XPropertyEvent& Event) {
  if (Event.atom == FAtoms.WmState)
    OnWmState(Target);
  else if (Event.atom == FAtoms.NetFrameExtents && Target.Options.Frame != TWindowFrame::None)
    OnFrameExtents(Target);
}

// The window manager minimised or restored the window: by its own buttons or keys, a "minimise
// all", or another program's request. The state is read as it is now, which a later event of the
// same property makes true again if it changed meanwhile.
void TLinuxWindowSystem::OnWmState(TLinuxWindow& Target) {
  const std::optional<long> State = WindowState::ReadWmState(FDisplay, FAtoms, Target.Id);
  if (!Target.Mapped || !State || (*State != IconicState && *State != NormalState))
    return;
  Target.Iconic = *State == IconicState;
  // A dialog cannot be minimised on Windows, and a window manager may offer it anyway (openbox
  // keeps its minimise button whatever the Motif hints say, and takes the owner down with it):
  // the dialog comes back at once, and its owner with it.
  if (Target.Iconic && Target.Options.Frame == TWindowFrame::Dialog)
    Show(HandleOf(Target.Id));
}

// A window manager may put a window elsewhere than it asked at its map (i3 puts its frame there,
// the client area lower right by its border and title), and the place read back would go down the
// screen by as much at each hide and show. A move once mapped is taken as the client area's place
// (i3 does), so the window is moved back to where the program keeps it.
void TLinuxWindowSystem::KeepPlaceAsked(TLinuxWindow& Target) {
  const std::optional<TPoint> Asked = std::exchange(Target.PlaceAsked, std::nullopt);
  if (!Asked)
    return;
  int X = 0, Y = 0;
  Window Child = XNone;
  if (XTranslateCoordinates(FDisplay, Target.Id, FRoot, 0, 0, &X, &Y, &Child) == XFalse ||
      (X == Asked->X && Y == Asked->Y))
    return;
  XMoveWindow(FDisplay, Target.Id, Asked->X, Asked->Y);
  const TRect Placed = Target.Options.Bounds;
  Target.Options.Bounds = TRect::FromSize(Asked->X, Asked->Y, Placed.Width(), Placed.Height());
}

// The client area stays where it is: the outer bounds grow or shrink round it.
void TLinuxWindowSystem::OnFrameExtents(TLinuxWindow& Target) {
  const std::optional<TFrameExtents> Told =
      WindowState::ReadFrameExtents(FDisplay, FAtoms, Target.Id);
  if (!Told || !Target.Mapped)
    return;
  Target.Extents = *Told;
  FFrameExtents[Target.Options.Frame] = *Told;
}
