#include "platform/linux/LinuxWindowSystem.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/DrawnMessageBox.h"
#include "platform/emulation/MessageEncoder.h"
#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxWindowHints.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/ShapeRectangles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Xlib's default handler ends the program; a countdown must not die of a request that raced
// with a window going away (BadWindow, BadDrawable, BadMatch on a focus change). Nothing else
// is expected; it is reported and the program goes on.
int OnXError(Display* Connection, XErrorEvent* Error) {
  switch (Error->error_code) {
  case BadWindow:
  case BadDrawable:
  case BadMatch:
  case BadPixmap:
  case BadCursor:
    return 0;
  default:
    break;
  }
  char Text[128] = {};
  XGetErrorText(Connection, Error->error_code, Text, sizeof Text);
  std::fprintf(stderr, "quiletta: X error: %s (request %d.%d)\n", Text, Error->request_code,
               Error->minor_code);
  return 0;
}

// The connection is gone (the X server ended or dropped us): nothing can be shown any more, and
// Xlib allows no return from here. A countdown may have stopped with it, so the program ends as
// a failure, for a session manager or a supervisor to see.
int OnXIoError(Display*) {
  std::fputs("quiletta: the connection to the X server was lost\n", stderr);
  std::exit(EXIT_FAILURE);
}

// Windows holds a window's place in 16 bits: a move stops the top-left corner at the ends of that
// range and the size at the top, as close to the wish as a window can be.
TRect HeldBounds(const TRect& Wish) {
  constexpr std::int32_t Lowest = -32768, Highest = 32767;
  return TRect::FromSize(std::clamp(Wish.Left, Lowest, Highest),
                         std::clamp(Wish.Top, Lowest, Highest), std::min(Wish.Width(), Highest),
                         std::min(Wish.Height(), Highest));
}

// X windows are at least a pixel in each direction.
unsigned XSize(std::int32_t Size) {
  return static_cast<unsigned>(std::max(1, Size));
}

TWindowHandle HandleOf(Window Id) {
  return static_cast<TWindowHandle>(Id);
}

constexpr long InputEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                             EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask;

} // namespace

TLinuxWindowSystem::TConnection::~TConnection() {
  XCloseDisplay(Open);
}

TLinuxWindowSystem::TLinuxWindowSystem(Display* Connection, const TIconResources& Icons)
    : FConnection{Connection}, FDisplay(Connection), FScreen(DefaultScreen(Connection)),
      FRoot(RootWindow(Connection, FScreen)), FVisual(DefaultVisual(Connection, FScreen)),
      FDepth(DefaultDepth(Connection, FScreen)), FAtoms(Connection), FFormat(FVisual, FDepth),
      FGc(nullptr), FArrow(XCreateFontCursor(Connection, XC_left_ptr)),
      FHand(XCreateFontCursor(Connection, XC_hand2)), FText(Connection, FScreen), FIcons(Icons),
      FQueue(*this, MonotonicMs) {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIoError);
  XGCValues Values{};
  Values.graphics_exposures = XFalse;
  FGc = XCreateGC(FDisplay, FRoot, GCGraphicsExposures, &Values);
  WatchSignals();
}

TLinuxWindowSystem::~TLinuxWindowSystem() {
  for (auto& [Handle, Shown] : FWindows) {
    FreeBuffer(Shown);
    XDestroyWindow(FDisplay, Shown.Id);
  }
  XFreeCursor(FDisplay, FArrow);
  XFreeCursor(FDisplay, FHand);
  XFreeGC(FDisplay, FGc);
  FreeAlphaVisual();
  if (FSignals >= 0)
    close(FSignals);
}

// --- windows ---

TLinuxWindowSystem::TLinuxWindow* TLinuxWindowSystem::Find(TWindowHandle Handle) {
  const auto Found = FWindows.find(Handle);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

const TLinuxWindowSystem::TLinuxWindow* TLinuxWindowSystem::Find(TWindowHandle Handle) const {
  const auto Found = FWindows.find(Handle);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

TLinuxWindowSystem::TLinuxWindow* TLinuxWindowSystem::FindId(Window Id) {
  return Find(HandleOf(Id));
}

TLinuxWindowSystem::TLinuxWindow& TLinuxWindowSystem::Get(TWindowHandle Handle) {
  TLinuxWindow* Found = Find(Handle);
  if (Found == nullptr)
    std::abort(); // a window used after it was destroyed
  return *Found;
}

TWindowHandle TLinuxWindowSystem::CreateTopWindow(const TWindowOptions& Options,
                                                  TWindowClient& Client) {
  TWindowOptions Held = Options;
  // The window is its client area; the window manager's frame goes round it.
  const TFrameExtents Extents = FrameExtentsFor(Options);
  Held.Bounds = Extents.Inner(HeldBounds(Options.Bounds));
  XSetWindowAttributes Attributes{};
  // No background: nothing is cleared before the back buffer is copied over it.
  Attributes.background_pixmap = XNone;
  Attributes.event_mask =
      ExposureMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask | InputEvents;
  Attributes.cursor = FArrow;
  unsigned long Chosen = CWBackPixmap | CWEventMask | CWCursor;
  int WindowDepth = CopyFromParent;
  Visual* Shown = CopyFromParent;
  // A frameless window's cut corners show what lies beneath through their alpha, where a
  // compositor blends it: under one that leaves the shape extension aside, the shape alone would
  // show them black.
  const bool Translucent = Options.Frame == TWindowFrame::None && UseAlphaVisual();
  if (Translucent) {
    WindowDepth = 32;
    Shown = FAlphaVisual;
    Attributes.colormap = FAlphaColormap;
    Attributes.border_pixel = 0; // a visual not the root's takes a colormap and a border of its own
    Chosen |= CWColormap | CWBorderPixel;
  }
  const Window Id = XCreateWindow(FDisplay, FRoot, Held.Bounds.Left, Held.Bounds.Top,
                                  XSize(Held.Bounds.Width()), XSize(Held.Bounds.Height()), 0,
                                  WindowDepth, InputOutput, Shown, Chosen, &Attributes);
  const TLinuxWindow* Owner = Find(Options.Owner);
  WindowHints::SetIdentity(FDisplay, FAtoms, Id, Held, Owner != nullptr ? Owner->Id : XNone);
  // Every window shows the program's icon, as a window of the program's class does on Windows.
  WindowHints::SetIcon(FDisplay, FAtoms, Id, FIcons.IcoOf(FIcons.Load("MAINICON")));
  TLinuxWindow& Made = FWindows[HandleOf(Id)];
  Made.Options = Held;
  Made.Extents = Extents;
  Made.Client = &Client;
  Made.Id = Id;
  Made.Translucent = Translucent;
  return HandleOf(Id);
}

void TLinuxWindowSystem::DestroyTopWindow(TWindowHandle Handle) {
  TLinuxWindow* Gone = Find(Handle);
  if (Gone == nullptr)
    return;
  if (FCapture == Handle) {
    XUngrabPointer(FDisplay, CurrentTime);
    FCapture = TWindowHandle::None;
  }
  FreeBuffer(*Gone);
  XDestroyWindow(FDisplay, Gone->Id);
  FWindows.erase(Handle);
  FQueue.Forget(Handle);
}

void TLinuxWindowSystem::SetCaption(TWindowHandle Handle, std::string_view Caption) {
  TLinuxWindow& Named = Get(Handle);
  Named.Options.Caption = Caption;
  WindowHints::SetName(FDisplay, FAtoms, Named.Id, Caption);
}

void TLinuxWindowSystem::Show(TWindowHandle Handle) {
  TLinuxWindow& Shown = Get(Handle);
  if (Shown.Mapped && Shown.Iconic) {
    Shown.Iconic = false;
    XMapRaised(FDisplay, Shown.Id); // the window manager restores an iconic window on a map
    if (Shown.Enabled)
      Activate(Shown);
    return;
  }
  if (Shown.Mapped)
    return;
  Shown.Mapped = true;
  // A window manager reads the state and the place again at each map of a withdrawn window.
  WindowHints::SetStateForMap(FDisplay, FAtoms, Shown.Id, Shown.Options);
  WindowHints::SetPlacement(FDisplay, Shown.Id, Shown.Options.Frame, Shown.Options.Bounds);
  Shown.PlaceAsked = TPoint{Shown.Options.Bounds.Left, Shown.Options.Bounds.Top};
  XMapRaised(FDisplay, Shown.Id);
  FQueue.Invalidate(
      Handle, TRect::FromSize(0, 0, Shown.Options.Bounds.Width(), Shown.Options.Bounds.Height()));
  if (Shown.Enabled)
    Activate(Shown);
}

// Activation as Windows' show gives it: the window manager is asked, and the focus is taken
// once the window can hold it (a window that is not viewable yet cannot).
void TLinuxWindowSystem::Activate(TLinuxWindow& Target) {
  WindowHints::RequestActive(FDisplay, FAtoms, FRoot, Target.Id);
  if (Target.Viewable)
    XSetInputFocus(FDisplay, Target.Id, RevertToParent, CurrentTime);
  else
    Target.FocusWhenViewable = true;
}

void TLinuxWindowSystem::Hide(TWindowHandle Handle) {
  TLinuxWindow& Hidden = Get(Handle);
  if (!Hidden.Mapped)
    return;
  Hidden.Mapped = false;
  Hidden.Iconic = false;
  Hidden.FocusWhenViewable = false;
  Hidden.PlaceAsked.reset();
  // Withdrawn, not only unmapped, so the window manager forgets it until the next map.
  XWithdrawWindow(FDisplay, Hidden.Id, FScreen);
  // An unmapped window's pointer grab ends with it.
  if (FCapture == Handle)
    LoseCapture();
  FQueue.Post(Handle, PointerLeaveMessage());
  // The owner takes the focus back, as on Windows.
  if (TLinuxWindow* Owner = Find(Hidden.Options.Owner);
      Owner != nullptr && Owner->Viewable && Owner->Enabled)
    XSetInputFocus(FDisplay, Owner->Id, RevertToParent, CurrentTime);
}

bool TLinuxWindowSystem::IsVisible(TWindowHandle Handle) const {
  const TLinuxWindow* Shown = Find(Handle);
  return Shown != nullptr && Shown->Mapped;
}

void TLinuxWindowSystem::Minimize(TWindowHandle Handle) {
  TLinuxWindow& Minimized = Get(Handle);
  if (!Minimized.Mapped || Minimized.Iconic)
    return;
  Minimized.Iconic = true;
  XIconifyWindow(FDisplay, Minimized.Id, FScreen);
}

bool TLinuxWindowSystem::IsMinimized(TWindowHandle Handle) const {
  const TLinuxWindow* Shown = Find(Handle);
  return Shown != nullptr && Shown->Iconic;
}

void TLinuxWindowSystem::BringToFront(TWindowHandle Handle) {
  TLinuxWindow& Raised = Get(Handle);
  if (!Raised.Mapped)
    return;
  // openbox keeps its stacking layers even for a raise: a window kept above asks for it anew, and
  // the activation brings it before the other kept-above windows.
  if (Raised.Options.Stacking == TWindowStacking::StaysOnTop)
    WindowHints::RequestAbove(FDisplay, FAtoms, FRoot, Raised.Id);
  XRaiseWindow(FDisplay, Raised.Id);
  WindowHints::RequestActive(FDisplay, FAtoms, FRoot, Raised.Id);
}

void TLinuxWindowSystem::SetEnabled(TWindowHandle Handle, bool Enabled) {
  Get(Handle).Enabled = Enabled;
}

bool TLinuxWindowSystem::IsEnabled(TWindowHandle Handle) const {
  const TLinuxWindow* Found = Find(Handle);
  return Found != nullptr && Found->Enabled;
}

TWindowStacking TLinuxWindowSystem::Stacking(TWindowHandle Handle) const {
  const TLinuxWindow* Found = Find(Handle);
  return Found != nullptr ? Found->Options.Stacking : TWindowStacking::Normal;
}

TRect TLinuxWindowSystem::BoundsForClient(const TWindowOptions& Options,
                                          const TRect& Client) const {
  return FrameExtentsFor(Options).Outer(Client);
}

TRect TLinuxWindowSystem::Bounds(TWindowHandle Handle) const {
  const TLinuxWindow* Placed = Find(Handle);
  return Placed != nullptr ? Placed->Extents.Outer(Placed->Options.Bounds) : TRect{};
}

void TLinuxWindowSystem::SetBounds(TWindowHandle Handle, const TRect& Wish) {
  TLinuxWindow& Moved = Get(Handle);
  const TRect Old = Moved.Options.Bounds;
  const TRect Bounds = Moved.Extents.Inner(HeldBounds(Wish));
  if (Bounds == Old || MoveByWindowManager(Moved, Bounds))
    return;
  Moved.Options.Bounds = Bounds;
  const bool Resized = Bounds.Width() != Old.Width() || Bounds.Height() != Old.Height();
  // A fixed size is a size the window manager holds the window to: it moves with the window.
  if (Resized || !Moved.Mapped)
    WindowHints::SetPlacement(FDisplay, Moved.Id, Moved.Options.Frame, Bounds);
  XMoveResizeWindow(FDisplay, Moved.Id, Bounds.Left, Bounds.Top, XSize(Bounds.Width()),
                    XSize(Bounds.Height()));
  // Windows tells a window that moved under the pointer where the pointer now is in it; X does
  // not. For the window holding the capture, being dragged, the move that a drag drops while it
  // moves the window then still catches up.
  if (FCapture == Handle)
    FQueue.PostPointer(Handle, PointerMoveMessage({}, FPointerHeld), FPointer);
  if (Resized) {
    if (Moved.Shape)
      ApplyShape(Moved);
    FQueue.Validate(Handle);
    FQueue.Invalidate(Handle, TRect::FromSize(0, 0, Bounds.Width(), Bounds.Height()));
  }
}

TRect TLinuxWindowSystem::WorkArea() const {
  // _NET_WORKAREA holds four cardinals per desktop: the current desktop's, else the first's.
  long Desktop = 0;
  Atom Type = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  if (XGetWindowProperty(FDisplay, FRoot, FAtoms.NetCurrentDesktop, 0, 1, XFalse, XA_CARDINAL,
                         &Type, &Format, &Count, &After, &Data) == XSuccess &&
      Data != nullptr) {
    if (Format == 32 && Count == 1)
      Desktop = *reinterpret_cast<const long*>(Data);
    XFree(Data);
    Data = nullptr;
  }
  TRect Area = ScreenRect();
  if (XGetWindowProperty(FDisplay, FRoot, FAtoms.NetWorkarea, 0, 1024, XFalse, XA_CARDINAL, &Type,
                         &Format, &Count, &After, &Data) == XSuccess &&
      Data != nullptr) {
    const auto* Values = reinterpret_cast<const long*>(Data);
    if (Format == 32 && Count >= 4) {
      const unsigned long First =
          Desktop >= 0 && static_cast<unsigned long>(Desktop) * 4 + 4 <= Count
              ? static_cast<unsigned long>(Desktop) * 4
              : 0;
      Area = TRect::FromSize(static_cast<std::int32_t>(Values[First]),
                             static_cast<std::int32_t>(Values[First + 1]),
                             static_cast<std::int32_t>(Values[First + 2]),
                             static_cast<std::int32_t>(Values[First + 3]));
    }
    XFree(Data);
  }
  return Area;
}

TRect TLinuxWindowSystem::ScreenRect() const {
  return TRect::FromSize(0, 0, DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen));
}

TColor TLinuxWindowSystem::SystemColor(TSystemColor Part) const {
  return ClassicLook::SystemColor(Part);
}

TPoint TLinuxWindowSystem::MeasureText(std::string_view Text, const TFontSpec& TextFont,
                                       const TTextLayout& Layout, std::int32_t WrapWidth) {
  return FText.Measure(Text, TextFont, Layout, WrapWidth);
}

TIconHandle TLinuxWindowSystem::LoadIconResource(std::string_view Name) {
  return FIcons.Load(Name);
}

// --- regions ---

TRegionHandle TLinuxWindowSystem::AddRegion(TRegionMask Made) {
  const auto Handle = static_cast<TRegionHandle>(++FLastRegion);
  FRegions.Add(Handle, std::move(Made));
  return Handle;
}

TRegionHandle TLinuxWindowSystem::CreatePolygonRegion(std::span<const TPoint> Points,
                                                      TPolyFillMode Mode) {
  return AddRegion(TRegionMask::Polygon(Points, Mode));
}

TRegionHandle TLinuxWindowSystem::CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) {
  return AddRegion(TRegionMask::Ellipse(Corner, OppositeCorner));
}

void TLinuxWindowSystem::CombineRegion(TRegionHandle Target, TRegionHandle First,
                                       TRegionHandle Second, TRegionCombine Mode) {
  FRegions.Combine(Target, First, Second, Mode);
}

void TLinuxWindowSystem::DeleteRegion(TRegionHandle RegionId) {
  FRegions.Delete(RegionId);
}

void TLinuxWindowSystem::SetWindowRegion(TWindowHandle Handle, TRegionHandle RegionId,
                                         TRedraw Redraw) {
  TLinuxWindow& Shaped = Get(Handle);
  Shaped.Shape = FRegions.Take(RegionId); // the window owns it now
  ApplyShape(Shaped);
  if (Redraw == TRedraw::Yes && Shaped.Mapped)
    FQueue.Invalidate(Handle, TRect::FromSize(0, 0, Shaped.Options.Bounds.Width(),
                                              Shaped.Options.Bounds.Height()));
}

// The same pixels draw and take the pointer: a press on a cut corner reaches the window beneath.
// A translucent window takes the input shape alone: its corners are see-through by their alpha,
// and a bounding shape would leave their pixels unwritten, black where a compositor ignores it.
void TLinuxWindowSystem::ApplyShape(const TLinuxWindow& Shaped) {
  std::vector<XRectangle> Rectangles;
  for (const TRect& Part : ShapeRectangles(*Shaped.Shape, Shaped.Options.Bounds.Width(),
                                           Shaped.Options.Bounds.Height()))
    Rectangles.push_back({static_cast<short>(Part.Left), static_cast<short>(Part.Top),
                          static_cast<unsigned short>(Part.Width()),
                          static_cast<unsigned short>(Part.Height())});
  for (const int Kind : {ShapeBounding, ShapeInput})
    if (Kind == ShapeInput || !Shaped.Translucent)
      XShapeCombineRectangles(FDisplay, Shaped.Id, Kind, 0, 0, Rectangles.data(),
                              static_cast<int>(Rectangles.size()), ShapeSet, YXBanded);
}

// --- painting ---

void TLinuxWindowSystem::PrepareBuffer(TLinuxWindow& Target) {
  const std::int32_t Width = std::max(1, Target.Options.Bounds.Width());
  const std::int32_t Height = std::max(1, Target.Options.Bounds.Height());
  if (Target.Buffer != XNone && Target.BufferWidth == Width && Target.BufferHeight == Height)
    return;
  FreeBuffer(Target);
  Target.Buffer = XCreatePixmap(FDisplay, Target.Id, XSize(Width), XSize(Height),
                                static_cast<unsigned>(Target.Translucent ? 32 : FDepth));
  Target.BufferText =
      Target.Translucent
          ? XftDrawCreate(FDisplay, Target.Buffer, FAlphaVisual, FAlphaColormap)
          : XftDrawCreate(FDisplay, Target.Buffer, FVisual, DefaultColormap(FDisplay, FScreen));
  Target.BufferWidth = Width;
  Target.BufferHeight = Height;
}

void TLinuxWindowSystem::FreeBuffer(TLinuxWindow& Target) {
  if (Target.BufferText != nullptr)
    XftDrawDestroy(Target.BufferText);
  if (Target.Buffer != XNone)
    XFreePixmap(FDisplay, Target.Buffer);
  Target.BufferText = nullptr;
  Target.Buffer = XNone;
  Target.BufferWidth = Target.BufferHeight = 0;
  Target.BufferWhole = false;
}

TLinuxCanvas TLinuxWindowSystem::CanvasOf(TLinuxWindow& Target, Window CopyTo) {
  PrepareBuffer(Target);
  if (Target.Translucent)
    return {FDisplay, Target.Buffer,  FAlphaGc, Target.BufferText,
            &FText,   &*FAlphaFormat, 32,       CopyTo};
  return {FDisplay, Target.Buffer, FGc, Target.BufferText, &FText, &FFormat, FDepth, CopyTo};
}

GC TLinuxWindowSystem::GcOf(const TLinuxWindow& Target) const {
  return Target.Translucent ? FAlphaGc : FGc;
}

void TLinuxWindowSystem::Invalidate(TWindowHandle Handle, const TRect& Rect) {
  TLinuxWindow& Target = Get(Handle);
  FQueue.Invalidate(Handle, Rect.Intersection(TRect::FromSize(0, 0, Target.Options.Bounds.Width(),
                                                              Target.Options.Bounds.Height())));
}

void TLinuxWindowSystem::UpdateNow(TWindowHandle Handle) {
  FQueue.UpdateNow(Handle);
}

void TLinuxWindowSystem::PaintWindow(TWindowHandle Handle, const TRect& Dirty) {
  TLinuxWindow& Target = Get(Handle);
  TWindowMessage Message{WinValues::WmPaint, 0, 0, 0};
  if (Target.Client->RawMessage(Message))
    return;
  {
    TLinuxSurface Surface(CanvasOf(Target, XNone), Dirty);
    Target.Client->Paint(Surface, Dirty);
  }
  ClearOutsideShape(Target, Dirty);
  Target.BufferWhole = Target.BufferWhole ||
                       (Dirty.Left <= 0 && Dirty.Top <= 0 && Dirty.Right >= Target.BufferWidth &&
                        Dirty.Bottom >= Target.BufferHeight);
  XSetClipMask(FDisplay, GcOf(Target), XNone);
  XCopyArea(FDisplay, Target.Buffer, Target.Id, GcOf(Target), Dirty.Left, Dirty.Top,
            XSize(Dirty.Width()), XSize(Dirty.Height()), Dirty.Left, Dirty.Top);
}

std::unique_ptr<TSurface> TLinuxWindowSystem::WindowSurface(TWindowHandle Handle) {
  TLinuxWindow& Target = Get(Handle);
  return std::make_unique<TLinuxSurface>(
      CanvasOf(Target, Target.Id),
      TRect::FromSize(0, 0, Target.Options.Bounds.Width(), Target.Options.Bounds.Height()));
}

TWindowClient* TLinuxWindowSystem::ClientOf(TWindowHandle Handle) {
  TLinuxWindow* Found = Find(Handle);
  return Found != nullptr ? Found->Client : nullptr;
}

TPoint TLinuxWindowSystem::ClientOrigin(TWindowHandle Handle) const {
  const TLinuxWindow* Placed = Find(Handle);
  return Placed != nullptr ? TPoint{Placed->Options.Bounds.Left, Placed->Options.Bounds.Top}
                           : TPoint{};
}

std::vector<TWindowHandle> TLinuxWindowSystem::PaintOrder() const {
  std::vector<TWindowHandle> Order;
  for (const auto& [Handle, Shown] : FWindows)
    if (Shown.Mapped)
      Order.push_back(Handle);
  return Order;
}

// --- the pointer ---

void TLinuxWindowSystem::CapturePointer(TWindowHandle Handle) {
  TLinuxWindow& Target = Get(Handle);
  const TWindowHandle Loser = std::exchange(FCapture, Handle);
  // The pointer's events all go to the window, reported against it wherever the pointer is.
  XGrabPointer(FDisplay, Target.Id, XFalse,
               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                   LeaveWindowMask,
               GrabModeAsync, GrabModeAsync, XNone, XNone, CurrentTime);
  if (Loser != Handle)
    SendCaptureChanged(Loser, Handle);
}

void TLinuxWindowSystem::ReleasePointer() {
  const TWindowHandle Loser = std::exchange(FCapture, TWindowHandle::None);
  if (Loser == TWindowHandle::None)
    return;
  XUngrabPointer(FDisplay, CurrentTime);
  SendCaptureChanged(Loser, TWindowHandle::None);
}

// The grab ended without the program asking: the window hears that the capture went.
void TLinuxWindowSystem::LoseCapture() {
  const TWindowHandle Loser = std::exchange(FCapture, TWindowHandle::None);
  XUngrabPointer(FDisplay, CurrentTime);
  SendCaptureChanged(Loser, TWindowHandle::None);
}

void TLinuxWindowSystem::SendCaptureChanged(TWindowHandle Loser, TWindowHandle Gainer) {
  TLinuxWindow* Target = Find(Loser);
  if (Target == nullptr || Target->Client == nullptr)
    return;
  TWindowMessage Changed = CaptureChangedMessage(Gainer);
  DeliverMessage(*Target->Client, Changed);
}

void TLinuxWindowSystem::SetPointerShape(TWindowHandle Handle, TPointerShape Shape) {
  TLinuxWindow& Target = Get(Handle);
  if (Target.PointerShape == Shape)
    return;
  Target.PointerShape = Shape;
  const Cursor Shown = Shape == TPointerShape::Hand ? FHand : FArrow;
  XDefineCursor(FDisplay, Target.Id, Shown);
  // A grab shows its own cursor, the window's at the time it began.
  if (FCapture == Handle)
    XChangeActivePointerGrab(FDisplay,
                             ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                 EnterWindowMask | LeaveWindowMask,
                             Shown, CurrentTime);
}

Window TLinuxWindowSystem::TopLevelOf(Window Id) const {
  Window Current = Id;
  for (;;) {
    Window Root = XNone, Parent = XNone;
    Window* Children = nullptr;
    unsigned Count = 0;
    if (XQueryTree(FDisplay, Current, &Root, &Parent, &Children, &Count) == 0)
      return Current;
    if (Children != nullptr)
      XFree(Children);
    if (Parent == Root || Parent == XNone)
      return Current;
    Current = Parent;
  }
}

void TLinuxWindowSystem::ResendPointer(TWindowHandle Handle) {
  TLinuxWindow* Target = Find(Handle);
  // While a window holds the capture, the pointer's messages are all its own.
  if (Target == nullptr || !Target->Viewable || FCapture != TWindowHandle::None)
    return;
  Window Root = XNone, Child = XNone;
  int RootX = 0, RootY = 0, WindowX = 0, WindowY = 0;
  unsigned Buttons = 0;
  if (XQueryPointer(FDisplay, FRoot, &Root, &Child, &RootX, &RootY, &WindowX, &WindowY, &Buttons) ==
          0 ||
      Child == XNone || Child != TopLevelOf(Target->Id))
    return;
  const TRect& Placed = Target->Options.Bounds;
  const TPoint InWindow{RootX - Placed.Left, RootY - Placed.Top};
  if (!TRect::FromSize(0, 0, Placed.Width(), Placed.Height()).Contains(InWindow) ||
      (Target->Shape && !Target->Shape->Contains(InWindow)))
    return;
  FQueue.PostPointer(Handle, PointerMoveMessage({}, HeldOf(Buttons)), {RootX, RootY});
}

// --- timers and the queue ---

TTimerId TLinuxWindowSystem::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  return FQueue.StartTimer(IntervalMs, Client);
}

void TLinuxWindowSystem::StopTimer(TTimerId Timer) {
  FQueue.StopTimer(Timer);
}

void TLinuxWindowSystem::PostQuit(int ExitCode) {
  FQueue.PostQuit(ExitCode);
}

int TLinuxWindowSystem::QuitExitCode() const {
  return FQueue.ExitCode();
}

void TLinuxWindowSystem::PostWindowMessage(TWindowHandle Handle, const TWindowMessage& Message) {
  FQueue.Post(Handle, Message);
}

std::uint32_t TLinuxWindowSystem::RegisterWindowMessageA(std::string_view Name) {
  return FRegisteredMessages.Register(Name);
}

std::int32_t TLinuxWindowSystem::ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                                std::string_view Caption, std::uint32_t Style) {
  return ShowDrawnMessageBox(*this, Owner, Text, Caption, Style);
}

// --- events of windows of the backend's other parts ---

void TLinuxWindowSystem::AddForeignEvents(TForeignEvents& Hook) {
  FForeign.push_back(&Hook);
}

void TLinuxWindowSystem::RemoveForeignEvents(TForeignEvents& Hook) {
  std::erase(FForeign, &Hook);
}

// --- wait sources ---

void TLinuxWindowSystem::AddWaitSource(TWaitSource& Source) {
  FSources.push_back(&Source);
}

void TLinuxWindowSystem::RemoveWaitSource(TWaitSource& Source) {
  std::erase(FSources, &Source);
}
