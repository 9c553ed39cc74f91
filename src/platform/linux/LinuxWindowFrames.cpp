// The window manager's part in a window's place and state: its frame round a window, where it maps
// a window, and its minimising.
// Implements: the frame's borders for each kind of frame (asked before any window of that kind is
// shown, with _NET_REQUEST_FRAME_EXTENTS on a window never mapped, then kept as the mapped windows'
// _NET_FRAME_EXTENTS tell them, each change told to the window system); a window mapped elsewhere
// than it asked moved back to its place; minimising and restoring as the window manager did it
// (WM_STATE), told to the window system.
// Leaves out: frames that change while a window is hidden, a window manager that minimises without
// WM_STATE, and one that answers the frame's request later than FrameAnswerMs (the window's own
// _NET_FRAME_EXTENTS then count from its first map on).

#include "platform/linux/LinuxDisplay.h"
#include "platform/linux/LinuxWindowHints.h"
#include "platform/linux/LinuxWindowState.h"
#include "platform/linux/MonotonicClock.h"

#include <poll.h>

#include <utility>

namespace {

// A window manager answers a request at once; one that is busy or gone has this long.
constexpr std::uint64_t FrameAnswerMs = 300;

} // namespace

TFrameBorders TLinuxDisplay::FrameExtentsFor(const TWindowTraits& Options) {
  // A frameless window has none, whatever a window manager puts round it: its place is its own.
  if (Options.Frame == TWindowFrame::None)
    return {};
  if (const auto Known = FFrameExtents.find(Options.Frame); Known != FFrameExtents.end())
    return Known->second;
  const TFrameBorders Asked = AskFrameExtents(Options);
  FFrameExtents[Options.Frame] = Asked;
  return Asked;
}

// A window with these options, never mapped, for the window manager to tell the frame it would
// get; none where the window manager cannot tell.
TFrameBorders TLinuxDisplay::AskFrameExtents(const TWindowTraits& Options) {
  if (!WindowState::Supports(FDisplay, FAtoms, FRoot, FAtoms.NetRequestFrameExtents))
    return {};
  XSetWindowAttributes Attributes{};
  Attributes.event_mask = PropertyChangeMask;
  const Window Probe = XCreateWindow(FDisplay, FRoot, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWEventMask, &Attributes);
  WindowHints::SetIdentity(FDisplay, FAtoms, Probe, Options, XWindowOf(Options.Owner));
  WindowHints::SetStateForMap(FDisplay, FAtoms, Probe, Options);
  WindowState::RequestFrameExtents(FDisplay, FAtoms, FRoot, Probe);
  // Only the probe's events are taken here; the others wait in Xlib's queue for the loop.
  const std::uint64_t Until = MonotonicMs() + FrameAnswerMs;
  std::optional<TFrameBorders> Answer;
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
  return Answer.value_or(TFrameBorders{});
}

void TLinuxDisplay::OnProperty(TWindowHandle Handle, TLinuxWindow& Target,
                               const XPropertyEvent& Event) {
  if (Event.atom == FAtoms.WmState)
    OnWmState(Handle, Target);
  else if (Event.atom == FAtoms.NetFrameExtents && Target.Traits.Frame != TWindowFrame::None)
    OnFrameExtents(Handle, Target);
}

// The window manager minimised or restored the window: by its own buttons or keys, a "minimise
// all", or another program's request. The state is read as it is now, which a later event of the
// same property makes true again if it changed meanwhile.
// (openbox keeps its minimise button on a dialog whatever the Motif hints say, and takes the
// owner down with it.)
void TLinuxDisplay::OnWmState(TWindowHandle Handle, TLinuxWindow& Target) {
  const std::optional<long> State = WindowState::ReadWmState(FDisplay, FAtoms, Target.Id);
  if (!Target.Mapped || !State || (*State != IconicState && *State != NormalState))
    return;
  Target.Iconic = *State == IconicState;
  FEvents->MinimizedByUser(Handle, Target.Iconic);
}

// A window manager may put a window elsewhere than it asked at its map (i3 puts its frame there,
// the content area lower right by its border and title), and the place read back would go down the
// screen by as much at each hide and show. A move once mapped is taken as the content area's place
// (i3 does), so the window is moved back to where the program keeps it.
void TLinuxDisplay::KeepPlaceAsked(TWindowHandle Handle, TLinuxWindow& Target) {
  const std::optional<TPoint> Asked = std::exchange(Target.PlaceAsked, std::nullopt);
  if (!Asked)
    return;
  int X = 0, Y = 0;
  Window Child = XNone;
  if (XTranslateCoordinates(FDisplay, Target.Id, FRoot, 0, 0, &X, &Y, &Child) == XFalse ||
      (X == Asked->X && Y == Asked->Y))
    return;
  XMoveWindow(FDisplay, Target.Id, Asked->X, Asked->Y);
  const TRect Placed = Target.Traits.Content;
  Target.Traits.Content = TRect::FromSize(Asked->X, Asked->Y, Placed.Width(), Placed.Height());
  FEvents->Placed(Handle, Target.Traits.Content);
}

void TLinuxDisplay::OnFrameExtents(TWindowHandle Handle, TLinuxWindow& Target) {
  const std::optional<TFrameBorders> Told =
      WindowState::ReadFrameExtents(FDisplay, FAtoms, Target.Id);
  if (!Told || !Target.Mapped)
    return;
  Target.Extents = *Told;
  FFrameExtents[Target.Traits.Frame] = *Told;
  FEvents->FrameChanged(Handle, *Told);
}
