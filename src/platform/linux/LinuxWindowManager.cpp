// Where the window manager does not take the display's orders, the display asks it and leaves
// the outcome to it, never re-asserting what it changed.
// Implements: the focus handed on to a dialog once per focus change of the user's (a press or a
// key since the last hand-over), a window manager that gives it back asked to activate the dialog
// instead (_NET_ACTIVE_WINDOW); under a window manager that ignores an X program's moves (the
// wlroots compositors' "wlroots wm"), a drag carried out by the window manager
// (_NET_WM_MOVERESIZE, move, the pointer ungrabbed first and the grab told broken), where it
// lists that in _NET_SUPPORTED; frameless windows in the
// screen's 32-bit true-colour visual where a compositor owns _NET_WM_CM_S<screen>, their pixels
// outside the shape transparent.
// Leaves out: resizing through the window manager (no window of the program is sized by the
// user), the keyboard's moves, and a compositor that starts or ends after a window was made (the
// window keeps the visual it was made in).

#include "platform/linux/LinuxDisplay.h"
#include "platform/linux/LinuxWindowHints.h"
#include "platform/linux/LinuxWindowState.h"
#include "platform/linux/ShapeRectangles.h"

#include <string>

namespace {

constexpr long MoveresizeMove = 8;
constexpr long FromApplication = 1;

} // namespace

// --- the focus ---

void TLinuxDisplay::PassFocus(TWindowHandle, TWindowHandle To) {
  TLinuxWindow* Dialog = Find(To);
  if (Dialog == nullptr || !Dialog->Viewable)
    return;
  // The owner has the focus again with no press or key since the dialog was given it: the window
  // manager answered our hand-over by giving it back (sway does, at once, each time). Taking it
  // again would start a fight without end; the window manager is asked instead, and decides.
  if (FFocusHandedOver) {
    if (WindowState::Supports(FDisplay, FAtoms, FRoot, FAtoms.NetActiveWindow))
      WindowHints::RequestActive(FDisplay, FAtoms, FRoot, Dialog->Id);
    return;
  }
  FFocusHandedOver = true;
  XRaiseWindow(FDisplay, Dialog->Id);
  XSetInputFocus(FDisplay, Dialog->Id, RevertToParent, CurrentTime);
}

// --- moves ---

// The X window manager of the wlroots compositors (sway's among them) leaves an X program's
// window where the compositor put it, and answers a move with no event at all, so the move
// cannot be seen to fail: it is known by the name that the window manager gives itself.
bool TLinuxDisplay::MovesIgnored() const {
  return WindowState::WindowManagerName(FDisplay, FAtoms, FRoot) == "wlroots wm";
}

void TLinuxDisplay::StartWindowManagerMove(TLinuxWindow& Moved) {
  const long Button = FPointerHeld.Left ? 1 : FPointerHeld.Middle ? 2 : FPointerHeld.Right ? 3 : 0;
  // The window manager takes the pointer for the move: our grab must end first, and with it the
  // program's drag, as a broken grab. The place comes back in the window manager's
  // ConfigureNotify, as any move of its own.
  BreakGrab();
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Moved.Id;
  Event.xclient.message_type = FAtoms.NetWmMoveresize;
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = FPointer.X;
  Event.xclient.data.l[1] = FPointer.Y;
  Event.xclient.data.l[2] = MoveresizeMove;
  Event.xclient.data.l[3] = Button;
  Event.xclient.data.l[4] = FromApplication;
  XSendEvent(FDisplay, FRoot, XFalse, SubstructureNotifyMask | SubstructureRedirectMask, &Event);
  XFlush(FDisplay);
}

// --- the visual with alpha ---

bool TLinuxDisplay::UseAlphaVisual() {
  const std::string Selection = "_NET_WM_CM_S" + std::to_string(FScreen);
  if (XGetSelectionOwner(FDisplay, XInternAtom(FDisplay, Selection.c_str(), XFalse)) == XNone)
    return false;
  if (FAlphaVisual != nullptr)
    return true;
  XVisualInfo Wanted{};
  Wanted.screen = FScreen;
  Wanted.depth = 32;
  Wanted.c_class = TrueColor;
  int Count = 0;
  XVisualInfo* Found = XGetVisualInfo(
      FDisplay, VisualScreenMask | VisualDepthMask | VisualClassMask, &Wanted, &Count);
  if (Found == nullptr)
    return false;
  Visual* Shown = Count > 0 ? Found[0].visual : nullptr;
  XFree(Found);
  if (Shown == nullptr)
    return false;
  FAlphaVisual = Shown;
  FAlphaColormap = XCreateColormap(FDisplay, FRoot, Shown, AllocNone);
  // A GC serves drawables of its own depth only: one for the 32-bit buffers and windows.
  const Pixmap Sample = XCreatePixmap(FDisplay, FRoot, 1, 1, 32);
  XGCValues Values{};
  Values.graphics_exposures = XFalse;
  FAlphaGc = XCreateGC(FDisplay, Sample, GCGraphicsExposures, &Values);
  XFreePixmap(FDisplay, Sample);
  FAlphaFormat.emplace(Shown, 32);
  return true;
}

void TLinuxDisplay::FreeAlphaVisual() {
  if (FAlphaGc != nullptr)
    XFreeGC(FDisplay, FAlphaGc);
  if (FAlphaColormap != XNone)
    XFreeColormap(FDisplay, FAlphaColormap);
}

void TLinuxDisplay::ClearOutsideShape(TLinuxWindow& Target, const TRect& Dirty) {
  if (!Target.Translucent || !Target.Shape)
    return;
  XSetClipMask(FDisplay, FAlphaGc, XNone);
  XSetForeground(FDisplay, FAlphaGc, 0); // no colour, no alpha
  for (const TRect& Gap :
       ShapeGaps(*Target.Shape, Target.Traits.Content.Width(), Target.Traits.Content.Height())) {
    const TRect Cleared = Gap.Intersection(Dirty);
    if (!Cleared.IsEmpty())
      XFillRectangle(FDisplay, Target.Buffer, FAlphaGc, Cleared.Left, Cleared.Top,
                     static_cast<unsigned>(Cleared.Width()),
                     static_cast<unsigned>(Cleared.Height()));
  }
}
