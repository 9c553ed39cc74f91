// The X events of the program's windows, turned into the shared messages of MessageEncoder.h and
// posted to the shared queue.
// Implements: exposures (the queue marks them), the window manager's moves (real and synthetic
// ConfigureNotify), maps and unmaps, the window manager's changes of a window's state and frame
// (LinuxWindowFrames.cpp), buttons 1-3, moves, entering and leaving, keys (repeats as
// repeated key downs, as on Windows), the focus (a disabled owner hands it to its dialog, as
// LinuxWindowManager.cpp decides; the capture goes when another program or a keyboard grab takes
// it), and the close box; the events of windows not ours handed to the foreign-event hooks
// (ForeignEvents.h).
// Leaves out: the wheel (buttons 4-7) and double clicks.

#include "platform/emulation/MessageEncoder.h"
#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxWindowSystem.h"

#include <algorithm>
#include <utility>

namespace {

TWindowHandle HandleOf(Window Id) {
  return static_cast<TWindowHandle>(Id);
}

} // namespace

void TLinuxWindowSystem::HandleEvent(XEvent& Event) {
  TLinuxWindow* Target = FindId(Event.xany.window);
  if (Target == nullptr) {
    const std::vector<TForeignEvents*> Hooks = FForeign;
    for (TForeignEvents* Hook : Hooks)
      if (std::find(FForeign.begin(), FForeign.end(), Hook) != FForeign.end()) // not removed
        Hook->ForeignEvent(Event);
    return;
  }
  switch (Event.type) {
  case Expose: {
    // What the window showed is in its buffer once that was painted whole: a window uncovered
    // gets it back as it was, drawings outside a paint included (the hover picture under a
    // still pointer, drawn as a dialog went and before the window manager's unmap of its frame
    // uncovered the window). Windows repaints at once what a dialog uncovers, before that hover.
    const XExposeEvent& Exposed = Event.xexpose;
    if (Target->BufferWhole) {
      XSetClipMask(FDisplay, GcOf(*Target), XNone);
      XCopyArea(FDisplay, Target->Buffer, Target->Id, GcOf(*Target), Exposed.x, Exposed.y,
                static_cast<unsigned>(Exposed.width), static_cast<unsigned>(Exposed.height),
                Exposed.x, Exposed.y);
    } else {
      FQueue.Invalidate(HandleOf(Target->Id),
                        TRect::FromSize(Exposed.x, Exposed.y, Exposed.width, Exposed.height));
    }
    break;
  }
  case ConfigureNotify:
    OnConfigure(*Target, Event.xconfigure);
    break;
  case ReparentNotify:
    Target->Framed = Event.xreparent.parent != FRoot;
    break;
  case MapNotify:
    OnMap(*Target);
    break;
  case UnmapNotify:
    Target->Viewable = false;
    break;
  case ButtonPress:
  case ButtonRelease:
    if (Event.type == ButtonPress)
      NoteUserInput();
    OnButton(*Target, Event.xbutton);
    break;
  case MotionNotify:
    OnMotion(*Target, Event.xmotion);
    break;
  case EnterNotify:
  case LeaveNotify:
    OnCrossing(*Target, Event.xcrossing);
    break;
  case KeyPress:
  case KeyRelease:
    if (Event.type == KeyPress)
      NoteUserInput();
    OnKey(*Target, Event.xkey);
    break;
  case FocusIn:
    OnFocusIn(*Target, Event.xfocus);
    break;
  case FocusOut:
    OnFocusOut(*Target, Event.xfocus);
    break;
  case ClientMessage:
    OnClientMessage(*Target, Event.xclient);
    break;
  case PropertyNotify:
    OnProperty(*Target, Event.xproperty);
    break;
  default:
    break;
  }
}

void TLinuxWindowSystem::OnConfigure(TLinuxWindow& Target, const XConfigureEvent& Event) {
  // Each event is read as it stood when it was sent, in the order sent: a real one tells the
  // place on the screen while the window is still a child of the root, and only its place in
  // the frame once the window manager has framed it; the window manager's synthetic one tells
  // the place on the screen. (Asking the server where the window is now would read an event
  // sent before the framing against a frame not yet moved into place.)
  TPoint Place{Event.x, Event.y};
  if (Event.send_event == XFalse && Target.Framed)
    Place = {Target.Options.Bounds.Left, Target.Options.Bounds.Top};
  const TRect Old = Target.Options.Bounds;
  const TRect Now = TRect::FromSize(Place.X, Place.Y, Event.width, Event.height);
  if (Now == Old)
    return;
  Target.Options.Bounds = Now;
  if (Now.Width() != Old.Width() || Now.Height() != Old.Height()) {
    if (Target.Shape)
      ApplyShape(Target);
    FQueue.Invalidate(HandleOf(Target.Id), TRect::FromSize(0, 0, Now.Width(), Now.Height()));
  }
}

void TLinuxWindowSystem::OnMap(TLinuxWindow& Target) {
  Target.Viewable = true;
  KeepPlaceAsked(Target);
  if (std::exchange(Target.FocusWhenViewable, false) && Target.Mapped && Target.Enabled)
    XSetInputFocus(FDisplay, Target.Id, RevertToParent, CurrentTime);
}

void TLinuxWindowSystem::OnButton(TLinuxWindow& Target, const XButtonEvent& Event) {
  if (!Target.Enabled)
    return;
  TMouseButton Button = TMouseButton::Left;
  switch (Event.button) {
  case Button1:
    break;
  case Button2:
    Button = TMouseButton::Middle;
    break;
  case Button3:
    Button = TMouseButton::Right;
    break;
  default:
    return; // the wheel and the side buttons
  }
  // The state is the one before the event: a press adds its own button, a release takes it away.
  const unsigned Own = static_cast<unsigned>(Button1Mask) << (Event.button - Button1);
  const bool Down = Event.type == ButtonPress;
  const TShiftState Held = HeldOf(Down ? Event.state | Own : Event.state & ~Own);
  FPointer = {Event.x_root, Event.y_root};
  FPointerHeld = Held;
  FQueue.PostPointer(
      HandleOf(Target.Id),
      PointerButtonMessage(Button, Down ? TButtonAction::Down : TButtonAction::Up, {}, Held),
      {Event.x_root, Event.y_root});
}

void TLinuxWindowSystem::OnMotion(TLinuxWindow& Target, const XMotionEvent& Event) {
  if (!Target.Enabled)
    return;
  FPointer = {Event.x_root, Event.y_root};
  FPointerHeld = HeldOf(Event.state);
  // Moves not yet taken merge in the queue into the latest.
  FQueue.PostPointer(HandleOf(Target.Id), PointerMoveMessage({}, FPointerHeld), FPointer);
}

void TLinuxWindowSystem::OnCrossing(TLinuxWindow& Target, const XCrossingEvent& Event) {
  // A grab's start moves no pointer; its end may leave the pointer outside.
  if (Event.mode == NotifyGrab || Event.detail == NotifyInferior)
    return;
  if (Event.type == LeaveNotify) {
    FQueue.Post(HandleOf(Target.Id), PointerLeaveMessage());
    return;
  }
  // Windows tells of the pointer's coming with a move to where it came in.
  if (Target.Enabled)
    FQueue.PostPointer(HandleOf(Target.Id), PointerMoveMessage({}, HeldOf(Event.state)),
                       {Event.x_root, Event.y_root});
}

void TLinuxWindowSystem::OnKey(TLinuxWindow& Target, XKeyEvent& Event) {
  if (!Target.Enabled)
    return;
  const bool Down = Event.type == KeyPress;
  // A held key repeats as a release and a press at the same time; Windows repeats the press only.
  if (!Down && XEventsQueued(FDisplay, QueuedAfterReading) > 0) {
    XEvent Next;
    XPeekEvent(FDisplay, &Next);
    if (Next.type == KeyPress && Next.xkey.window == Event.window &&
        Next.xkey.keycode == Event.keycode && Next.xkey.time == Event.time)
      return;
  }
  const std::uint16_t Key = VirtualKeyOf(XLookupKeysym(&Event, 0));
  KeySym Typed = XNone;
  char Bytes[16];
  XLookupString(&Event, Bytes, sizeof Bytes, &Typed, nullptr);
  // Alt is the first modifier on X; with it, the key messages are the system ones.
  const bool Alt = (Event.state & Mod1Mask) != 0;
  const TShiftState Modifiers{(Event.state & ShiftMask) != 0, (Event.state & ControlMask) != 0};
  const TWindowHandle Handle = HandleOf(Target.Id);
  if (!Down) {
    if (Key != 0)
      FQueue.Post(Handle, KeyUpMessage(Key, Alt), Modifiers);
    return;
  }
  if (Key != 0)
    FQueue.Post(Handle, KeyDownMessage(Key, Alt), Modifiers);
  if (const char32_t Char = CharOf(Typed, Modifiers.Ctrl); Char != 0)
    FQueue.Post(Handle, CharMessage(Char, Alt), Modifiers);
}

void TLinuxWindowSystem::OnFocusIn(TLinuxWindow& Target, const XFocusChangeEvent& Event) {
  if (Target.Enabled || Event.mode == NotifyGrab || Event.mode == NotifyUngrab)
    return;
  HandFocusToDialog(Target);
}

void TLinuxWindowSystem::OnFocusOut(TLinuxWindow& Target, const XFocusChangeEvent& Event) {
  if (FCapture != HandleOf(Target.Id) || Event.detail == NotifyInferior)
    return;
  // Another program grabbed the keyboard (the window manager's window switching does): the
  // capture goes, as Windows takes it away on Alt+Tab.
  if (Event.mode == NotifyGrab) {
    LoseCapture();
    return;
  }
  if (Event.mode != NotifyNormal)
    return;
  // The focus went to another program's window: the capture goes with it. To one of ours, or
  // back to the root as a window of ours went away, it stays.
  Window Focus = XNone;
  int Revert = 0;
  XGetInputFocus(FDisplay, &Focus, &Revert);
  if (Focus == XNone || Focus == PointerRoot || Focus == FRoot || FindId(Focus) != nullptr)
    return;
  LoseCapture();
}

void TLinuxWindowSystem::OnClientMessage(TLinuxWindow& Target, const XClientMessageEvent& Event) {
  // The close box, or the window manager's close: Windows' close message, which a disabled
  // window never gets.
  if (Event.message_type == FAtoms.WmProtocols && Event.format == 32 &&
      static_cast<Atom>(Event.data.l[0]) == FAtoms.WmDeleteWindow && Target.Enabled)
    FQueue.Post(HandleOf(Target.Id), CloseMessage());
}
