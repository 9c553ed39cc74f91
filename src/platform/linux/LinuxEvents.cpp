// The X events of the display's windows, told to the window system in the display's terms.
// Implements: exposures (copied from a back buffer painted whole, else told), the window
// manager's moves (real and synthetic ConfigureNotify), maps and unmaps, the window manager's
// changes of a window's state and frame (LinuxWindowFrames.cpp), buttons 1-3, moves, entering (as
// a move to where the pointer came in) and leaving, keys (a held key's repeats as repeated
// presses), the focus coming to a window, the grab broken when another program or a keyboard
// grab takes the focus, and the close box; a change of the root's resource database (the dots
// per inch read again); the events of windows not the display's handed to the foreign-event
// hooks (ForeignEvents.h).
// Leaves out: the wheel (buttons 4-7).

#include "platform/linux/LinuxDisplay.h"
#include "platform/linux/LinuxKeys.h"

#include <algorithm>
#include <utility>

void TLinuxDisplay::HandleEvent(XEvent& Event) {
  if (Event.type == PropertyNotify && Event.xproperty.window == FRoot &&
      Event.xproperty.atom == FAtoms.ResourceManager)
    OnResources(); // the root's events go on to the hooks too
  TWindowHandle Handle = TWindowHandle::None;
  TLinuxWindow* Target = FindId(Event.xany.window, &Handle);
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
    // uncovered the window).
    const XExposeEvent& Exposed = Event.xexpose;
    if (Target->BufferWhole) {
      XSetClipMask(FDisplay, GcOf(*Target), XNone);
      XCopyArea(FDisplay, Target->Buffer, Target->Id, GcOf(*Target), Exposed.x, Exposed.y,
                static_cast<unsigned>(Exposed.width), static_cast<unsigned>(Exposed.height),
                Exposed.x, Exposed.y);
    } else {
      FEvents->Exposed(Handle,
                       TRect::FromSize(Exposed.x, Exposed.y, Exposed.width, Exposed.height));
    }
    break;
  }
  case ConfigureNotify:
    OnConfigure(Handle, *Target, Event.xconfigure);
    break;
  case ReparentNotify:
    Target->Framed = Event.xreparent.parent != FRoot;
    break;
  case MapNotify:
    OnMap(Handle, *Target);
    break;
  case UnmapNotify:
    Target->Viewable = false;
    break;
  case ButtonPress:
  case ButtonRelease:
    if (Event.type == ButtonPress)
      NoteUserInput();
    OnButton(Handle, Event.xbutton);
    break;
  case MotionNotify:
    FPointer = {Event.xmotion.x_root, Event.xmotion.y_root};
    FPointerHeld = HeldOf(Event.xmotion.state);
    FEvents->PointerMoved(Handle, FPointer, FPointerHeld);
    break;
  case EnterNotify:
  case LeaveNotify:
    OnCrossing(Handle, Event.xcrossing);
    break;
  case KeyPress:
  case KeyRelease:
    if (Event.type == KeyPress)
      NoteUserInput();
    OnKey(Handle, Event.xkey);
    break;
  case FocusIn:
    if (Event.xfocus.mode != NotifyGrab && Event.xfocus.mode != NotifyUngrab)
      FEvents->FocusGained(Handle);
    break;
  case FocusOut:
    OnFocusOut(Handle, Event.xfocus);
    break;
  case ClientMessage:
    OnClientMessage(Handle, Event.xclient);
    break;
  case PropertyNotify:
    OnProperty(Handle, *Target, Event.xproperty);
    break;
  default:
    break;
  }
}

void TLinuxDisplay::OnConfigure(TWindowHandle Handle, TLinuxWindow& Target,
                                const XConfigureEvent& Event) {
  // Each event is read as it stood when it was sent, in the order sent: a real one tells the
  // place on the screen while the window is still a child of the root, and only its place in
  // the frame once the window manager has framed it; the window manager's synthetic one tells
  // the place on the screen. (Asking the server where the window is now would read an event
  // sent before the framing against a frame not yet moved into place.)
  TPoint Place{Event.x, Event.y};
  if (Event.send_event == XFalse && Target.Framed)
    Place = {Target.Traits.Content.Left, Target.Traits.Content.Top};
  const TRect Old = Target.Traits.Content;
  const TRect Now = TRect::FromSize(Place.X, Place.Y, Event.width, Event.height);
  if (Now == Old)
    return;
  Target.Traits.Content = Now;
  if ((Now.Width() != Old.Width() || Now.Height() != Old.Height()) && Target.Shape)
    ApplyShape(Target);
  FEvents->Placed(Handle, Now);
}

void TLinuxDisplay::OnMap(TWindowHandle Handle, TLinuxWindow& Target) {
  Target.Viewable = true;
  KeepPlaceAsked(Handle, Target);
  if (std::exchange(Target.FocusWhenViewable, false) && Target.Mapped &&
      FEvents->TakesInput(Handle))
    XSetInputFocus(FDisplay, Target.Id, RevertToParent, CurrentTime);
}

void TLinuxDisplay::OnButton(TWindowHandle Handle, const XButtonEvent& Event) {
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
  // X's state is the one before the event: a press adds its own button, a release takes it away.
  const unsigned Own = static_cast<unsigned>(Button1Mask) << (Event.button - Button1);
  const bool Down = Event.type == ButtonPress;
  FPointer = {Event.x_root, Event.y_root};
  FPointerHeld = HeldOf(Down ? Event.state | Own : Event.state & ~Own);
  FEvents->PointerButton(Handle, Button, Down ? TButtonAction::Down : TButtonAction::Up, FPointer,
                         FPointerHeld);
}

void TLinuxDisplay::OnCrossing(TWindowHandle Handle, const XCrossingEvent& Event) {
  // A grab's start moves no pointer; its end may leave the pointer outside.
  if (Event.mode == NotifyGrab || Event.detail == NotifyInferior)
    return;
  if (Event.type == LeaveNotify)
    FEvents->PointerLeft(Handle);
  else
    FEvents->PointerMoved(Handle, {Event.x_root, Event.y_root}, HeldOf(Event.state));
}

void TLinuxDisplay::OnKey(TWindowHandle Handle, XKeyEvent& Event) {
  const bool Down = Event.type == KeyPress;
  // A held key repeats as a release and a press at the same time: as repeated presses here.
  if (!Down && XEventsQueued(FDisplay, QueuedAfterReading) > 0) {
    XEvent Next;
    XPeekEvent(FDisplay, &Next);
    if (Next.type == KeyPress && Next.xkey.window == Event.window &&
        Next.xkey.keycode == Event.keycode && Next.xkey.time == Event.time)
      return;
  }
  const TKey Key = KeyOf(XLookupKeysym(&Event, 0));
  KeySym Typed = XNone;
  char Bytes[16];
  XLookupString(&Event, Bytes, sizeof Bytes, &Typed, nullptr);
  // Alt is the first modifier on X.
  const TShiftState Held{.Shift = (Event.state & ShiftMask) != 0,
                         .Ctrl = (Event.state & ControlMask) != 0,
                         .Alt = (Event.state & Mod1Mask) != 0};
  FEvents->Key(Handle, Key, Down ? TButtonAction::Down : TButtonAction::Up,
               Down ? TypedOf(Typed) : 0, Held);
}

void TLinuxDisplay::OnFocusOut(TWindowHandle Handle, const XFocusChangeEvent& Event) {
  if (FGrab != Handle || Event.detail == NotifyInferior)
    return;
  // Another program grabbed the keyboard (the window manager's window switching does): the grab
  // goes.
  if (Event.mode == NotifyGrab) {
    BreakGrab();
    return;
  }
  if (Event.mode != NotifyNormal)
    return;
  // The focus went to another program's window: the grab goes with it. To one of ours, or back
  // to the root as a window of ours went away, it stays.
  Window Focus = XNone;
  int Revert = 0;
  XGetInputFocus(FDisplay, &Focus, &Revert);
  if (Focus == XNone || Focus == PointerRoot || Focus == FRoot || FindId(Focus) != nullptr)
    return;
  BreakGrab();
}

void TLinuxDisplay::OnClientMessage(TWindowHandle Handle, const XClientMessageEvent& Event) {
  // The close box, or the window manager's close.
  if (Event.message_type == FAtoms.WmProtocols && Event.format == 32 &&
      static_cast<Atom>(Event.data.l[0]) == FAtoms.WmDeleteWindow)
    FEvents->CloseAsked(Handle);
}
