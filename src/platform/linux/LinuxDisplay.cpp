#include "platform/linux/LinuxDisplay.h"

#include "platform/linux/DesktopDpi.h"
#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxWindowHints.h"
#include "platform/linux/LinuxWindowState.h"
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

// X holds a window's place in 16 bits.
TRect HeldByX(const TRect& Wish) {
  constexpr std::int32_t Lowest = -32768, Highest = 32767;
  return TRect::FromSize(std::clamp(Wish.Left, Lowest, Highest),
                         std::clamp(Wish.Top, Lowest, Highest), std::min(Wish.Width(), Highest),
                         std::min(Wish.Height(), Highest));
}

// X windows are at least a pixel in each direction.
unsigned XSize(std::int32_t Size) {
  return static_cast<unsigned>(std::max(1, Size));
}

constexpr long InputEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                             EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask;

constexpr unsigned GrabEvents =
    ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

} // namespace

TLinuxDisplay::TConnection::~TConnection() {
  XCloseDisplay(Open);
}

TLinuxDisplay::TLinuxDisplay(Display* Connection)
    : FConnection{Connection}, FDisplay(Connection), FScreen(DefaultScreen(Connection)),
      FRoot(RootWindow(Connection, FScreen)), FVisual(DefaultVisual(Connection, FScreen)),
      FDepth(DefaultDepth(Connection, FScreen)), FAtoms(Connection), FFormat(FVisual, FDepth),
      FGc(nullptr), FArrow(XCreateFontCursor(Connection, XC_left_ptr)),
      FHand(XCreateFontCursor(Connection, XC_hand2)), FText(Connection, FScreen) {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIoError);
  XGCValues Values{};
  Values.graphics_exposures = XFalse;
  FGc = XCreateGC(FDisplay, FRoot, GCGraphicsExposures, &Values);
  // xrdb -merge replaces the root's resource database while the program runs: watched before it
  // is read, so that no change falls between.
  XWindowAttributes Root{};
  const long Watched = XGetWindowAttributes(FDisplay, FRoot, &Root) != 0 ? Root.your_event_mask : 0;
  XSelectInput(FDisplay, FRoot, Watched | PropertyChangeMask);
  FDpi = ReadDpi();
  WatchSignals();
}

TLinuxDisplay::~TLinuxDisplay() {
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

TLinuxDisplay::TLinuxWindow* TLinuxDisplay::Find(TWindowHandle Handle) {
  const auto Found = FWindows.find(Handle);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

const TLinuxDisplay::TLinuxWindow* TLinuxDisplay::Find(TWindowHandle Handle) const {
  const auto Found = FWindows.find(Handle);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

TLinuxDisplay::TLinuxWindow* TLinuxDisplay::FindId(Window Id, TWindowHandle* Handle) {
  for (auto& [Known, Shown] : FWindows)
    if (Shown.Id == Id) {
      if (Handle != nullptr)
        *Handle = Known;
      return &Shown;
    }
  return nullptr;
}

TLinuxDisplay::TLinuxWindow& TLinuxDisplay::Get(TWindowHandle Handle) {
  TLinuxWindow* Found = Find(Handle);
  if (Found == nullptr)
    std::abort(); // a window used after it was destroyed
  return *Found;
}

Window TLinuxDisplay::XWindowOf(TWindowHandle Handle) const {
  const TLinuxWindow* Found = Find(Handle);
  return Found != nullptr ? Found->Id : XNone;
}

void TLinuxDisplay::CreateWindow(TWindowHandle Handle, const TWindowTraits& Traits) {
  TWindowTraits Held = Traits;
  Held.Content = HeldByX(Traits.Content);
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
  const bool Translucent = Traits.Frame == TWindowFrame::None && UseAlphaVisual();
  if (Translucent) {
    WindowDepth = 32;
    Shown = FAlphaVisual;
    Attributes.colormap = FAlphaColormap;
    Attributes.border_pixel = 0; // a visual not the root's takes a colormap and a border of its own
    Chosen |= CWColormap | CWBorderPixel;
  }
  const Window Id = XCreateWindow(FDisplay, FRoot, Held.Content.Left, Held.Content.Top,
                                  XSize(Held.Content.Width()), XSize(Held.Content.Height()), 0,
                                  WindowDepth, InputOutput, Shown, Chosen, &Attributes);
  WindowHints::SetIdentity(FDisplay, FAtoms, Id, Held, XWindowOf(Traits.Owner));
  // Every window shows the program's icon.
  WindowHints::SetIcon(FDisplay, FAtoms, Id, Traits.Icon);
  TLinuxWindow& Made = FWindows[Handle];
  Made.Traits = Held;
  Made.Extents = FrameExtentsFor(Traits);
  Made.Id = Id;
  Made.Translucent = Translucent;
}

void TLinuxDisplay::DestroyWindow(TWindowHandle Handle) {
  TLinuxWindow* Gone = Find(Handle);
  if (Gone == nullptr)
    return;
  if (FGrab == Handle)
    UngrabPointer();
  FreeBuffer(*Gone);
  XDestroyWindow(FDisplay, Gone->Id);
  FWindows.erase(Handle);
}

void TLinuxDisplay::SetWindowCaption(TWindowHandle Handle, std::string_view Caption) {
  TLinuxWindow& Named = Get(Handle);
  Named.Traits.Caption = Caption;
  WindowHints::SetName(FDisplay, FAtoms, Named.Id, Caption);
}

void TLinuxDisplay::ShowWindow(TWindowHandle Handle) {
  TLinuxWindow& Shown = Get(Handle);
  if (Shown.Mapped)
    return;
  Shown.Mapped = true;
  Shown.Iconic = false;
  // A window manager reads the state and the place again at each map of a withdrawn window.
  WindowHints::SetStateForMap(FDisplay, FAtoms, Shown.Id, Shown.Traits);
  WindowHints::SetPlacement(FDisplay, Shown.Id, Shown.Traits.Frame, Shown.Traits.Content);
  Shown.PlaceAsked = TPoint{Shown.Traits.Content.Left, Shown.Traits.Content.Top};
  XMapRaised(FDisplay, Shown.Id);
}

void TLinuxDisplay::RestoreWindow(TWindowHandle Handle) {
  TLinuxWindow& Shown = Get(Handle);
  if (!Shown.Mapped) {
    ShowWindow(Handle);
    return;
  }
  Shown.Iconic = false;
  XMapRaised(FDisplay, Shown.Id); // the window manager restores an iconic window on a map
}

// The window manager is asked, and the focus is taken once the window can hold it (a window that
// is not viewable yet cannot).
void TLinuxDisplay::Activate(TWindowHandle Handle) {
  TLinuxWindow& Target = Get(Handle);
  WindowHints::RequestActive(FDisplay, FAtoms, FRoot, Target.Id);
  if (Target.Viewable)
    XSetInputFocus(FDisplay, Target.Id, RevertToParent, CurrentTime);
  else
    Target.FocusWhenViewable = true;
}

void TLinuxDisplay::HideWindow(TWindowHandle Handle) {
  TLinuxWindow& Hidden = Get(Handle);
  if (!Hidden.Mapped)
    return;
  Hidden.Mapped = false;
  Hidden.Iconic = false;
  Hidden.FocusWhenViewable = false;
  Hidden.PlaceAsked.reset();
  // Withdrawn, not only unmapped, so the window manager forgets it until the next map.
  XWithdrawWindow(FDisplay, Hidden.Id, FScreen);
  // An unmapped window's pointer grab ends with it, and the pointer is on it no more.
  if (FGrab == Handle)
    BreakGrab();
  FEvents->PointerLeft(Handle);
  // The owner takes the focus back, where X would leave it nowhere.
  if (TLinuxWindow* Owner = Find(Hidden.Traits.Owner);
      Owner != nullptr && Owner->Viewable && FEvents->TakesInput(Hidden.Traits.Owner))
    XSetInputFocus(FDisplay, Owner->Id, RevertToParent, CurrentTime);
}

void TLinuxDisplay::MinimizeWindow(TWindowHandle Handle) {
  TLinuxWindow& Minimized = Get(Handle);
  if (!Minimized.Mapped || Minimized.Iconic)
    return;
  Minimized.Iconic = true;
  XIconifyWindow(FDisplay, Minimized.Id, FScreen);
}

void TLinuxDisplay::RaiseWindow(TWindowHandle Handle) {
  TLinuxWindow& Raised = Get(Handle);
  if (!Raised.Mapped)
    return;
  // openbox keeps its stacking layers even for a raise: a window kept above asks for it anew, and
  // the activation brings it before the other kept-above windows.
  if (Raised.Traits.Stacking == TWindowStacking::StaysOnTop)
    WindowHints::RequestAbove(FDisplay, FAtoms, FRoot, Raised.Id);
  XRaiseWindow(FDisplay, Raised.Id);
  WindowHints::RequestActive(FDisplay, FAtoms, FRoot, Raised.Id);
}

TMoveOutcome TLinuxDisplay::MoveWindow(TWindowHandle Handle, const TRect& Wish) {
  TLinuxWindow& Moved = Get(Handle);
  const TRect Old = Moved.Traits.Content;
  const TRect Bounds = HeldByX(Wish);
  // A drag under a window manager that ignores moves is its own to carry out.
  const bool Dragged = FGrab == Handle && Moved.Viewable && Bounds.Width() == Old.Width() &&
                       Bounds.Height() == Old.Height();
  if (Dragged && MovesIgnored() &&
      WindowState::Supports(FDisplay, FAtoms, FRoot, FAtoms.NetWmMoveresize)) {
    StartWindowManagerMove(Moved);
    return TMoveOutcome::LeftToWindowManager;
  }
  Moved.Traits.Content = Bounds;
  const bool Resized = Bounds.Width() != Old.Width() || Bounds.Height() != Old.Height();
  // A fixed size is a size the window manager holds the window to: it moves with the window.
  if (Resized || !Moved.Mapped)
    WindowHints::SetPlacement(FDisplay, Moved.Id, Moved.Traits.Frame, Bounds);
  XMoveResizeWindow(FDisplay, Moved.Id, Bounds.Left, Bounds.Top, XSize(Bounds.Width()),
                    XSize(Bounds.Height()));
  if (Resized && Moved.Shape)
    ApplyShape(Moved);
  return TMoveOutcome::Moved;
}

TRect TLinuxDisplay::DesktopArea() const {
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
  TRect Area = ScreenArea();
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

TRect TLinuxDisplay::ScreenArea() const {
  return TRect::FromSize(0, 0, DisplayWidth(FDisplay, FScreen), DisplayHeight(FDisplay, FScreen));
}

std::int32_t TLinuxDisplay::ReadDpi() const {
  std::optional<std::string_view> Resources;
  Atom Type = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  // Up to 64 MB (the length is counted in 32-bit words), far more than any database holds.
  if (XGetWindowProperty(FDisplay, FRoot, FAtoms.ResourceManager, 0, 1 << 24, XFalse, XA_STRING,
                         &Type, &Format, &Count, &After, &Data) == XSuccess &&
      Data != nullptr && Type == XA_STRING && Format == 8)
    Resources.emplace(reinterpret_cast<const char*>(Data), Count);
  const char* Scale = std::getenv("GDK_SCALE");
  const std::int32_t Dpi = DesktopDpi(
      Resources, Scale != nullptr ? std::optional<std::string_view>(Scale) : std::nullopt);
  if (Data != nullptr)
    XFree(Data);
  return Dpi;
}

void TLinuxDisplay::OnResources() {
  const std::int32_t Now = ReadDpi();
  if (std::exchange(FDpi, Now) != Now)
    FEvents->MonitorsChanged();
}

// X tells no stacking of its own here: the windows in the order they were made.
std::vector<TWindowHandle> TLinuxDisplay::FrontToBack() const {
  std::vector<TWindowHandle> Order;
  for (const auto& [Handle, Shown] : FWindows)
    Order.push_back(Handle);
  return Order;
}

TPoint TLinuxDisplay::TextSize(std::string_view Text, const TFontSpec& TextFont,
                               const TTextLayout& Layout, std::int32_t WrapWidth) {
  return FText.Measure(Text, TextFont, Layout, WrapWidth);
}

// --- shapes ---

void TLinuxDisplay::SetShape(TWindowHandle Handle, const std::optional<TRegionMask>& Shape) {
  TLinuxWindow& Shaped = Get(Handle);
  Shaped.Shape = Shape;
  if (Shaped.Shape)
    ApplyShape(Shaped);
}

// The same pixels draw and take the pointer: a press on a cut corner reaches the window beneath.
// A translucent window takes the input shape alone: its corners are see-through by their alpha,
// and a bounding shape would leave their pixels unwritten, black where a compositor ignores it.
void TLinuxDisplay::ApplyShape(const TLinuxWindow& Shaped) {
  std::vector<XRectangle> Rectangles;
  for (const TRect& Part : ShapeRectangles(*Shaped.Shape, Shaped.Traits.Content.Width(),
                                           Shaped.Traits.Content.Height()))
    Rectangles.push_back({static_cast<short>(Part.Left), static_cast<short>(Part.Top),
                          static_cast<unsigned short>(Part.Width()),
                          static_cast<unsigned short>(Part.Height())});
  for (const int Kind : {ShapeBounding, ShapeInput})
    if (Kind == ShapeInput || !Shaped.Translucent)
      XShapeCombineRectangles(FDisplay, Shaped.Id, Kind, 0, 0, Rectangles.data(),
                              static_cast<int>(Rectangles.size()), ShapeSet, YXBanded);
}

// --- painting ---

void TLinuxDisplay::PrepareBuffer(TLinuxWindow& Target) {
  const std::int32_t Width = std::max(1, Target.Traits.Content.Width());
  const std::int32_t Height = std::max(1, Target.Traits.Content.Height());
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

void TLinuxDisplay::FreeBuffer(TLinuxWindow& Target) {
  if (Target.BufferText != nullptr)
    XftDrawDestroy(Target.BufferText);
  if (Target.Buffer != XNone)
    XFreePixmap(FDisplay, Target.Buffer);
  Target.BufferText = nullptr;
  Target.Buffer = XNone;
  Target.BufferWidth = Target.BufferHeight = 0;
  Target.BufferWhole = false;
}

TLinuxCanvas TLinuxDisplay::CanvasOf(TLinuxWindow& Target, Window CopyTo) {
  PrepareBuffer(Target);
  if (Target.Translucent)
    return {FDisplay, Target.Buffer,  FAlphaGc, Target.BufferText,
            &FText,   &*FAlphaFormat, 32,       CopyTo};
  return {FDisplay, Target.Buffer, FGc, Target.BufferText, &FText, &FFormat, FDepth, CopyTo};
}

GC TLinuxDisplay::GcOf(const TLinuxWindow& Target) const {
  return Target.Translucent ? FAlphaGc : FGc;
}

std::unique_ptr<TDisplayCanvas> TLinuxDisplay::BeginPaint(TWindowHandle Handle,
                                                          const TRect& Dirty) {
  return std::make_unique<TLinuxSurface>(CanvasOf(Get(Handle), XNone), Dirty);
}

void TLinuxDisplay::EndPaint(TWindowHandle Handle, const TRect& Dirty) {
  TLinuxWindow& Target = Get(Handle);
  ClearOutsideShape(Target, Dirty);
  Target.BufferWhole = Target.BufferWhole ||
                       (Dirty.Left <= 0 && Dirty.Top <= 0 && Dirty.Right >= Target.BufferWidth &&
                        Dirty.Bottom >= Target.BufferHeight);
  XSetClipMask(FDisplay, GcOf(Target), XNone);
  XCopyArea(FDisplay, Target.Buffer, Target.Id, GcOf(Target), Dirty.Left, Dirty.Top,
            XSize(Dirty.Width()), XSize(Dirty.Height()), Dirty.Left, Dirty.Top);
}

std::unique_ptr<TDisplayCanvas> TLinuxDisplay::LiveCanvas(TWindowHandle Handle) {
  TLinuxWindow& Target = Get(Handle);
  return std::make_unique<TLinuxSurface>(
      CanvasOf(Target, Target.Id),
      TRect::FromSize(0, 0, Target.Traits.Content.Width(), Target.Traits.Content.Height()));
}

// --- the pointer ---

void TLinuxDisplay::GrabPointer(TWindowHandle Handle) {
  FGrab = Handle;
  // The pointer's events all go to the window, reported against it wherever the pointer is.
  XGrabPointer(FDisplay, Get(Handle).Id, XFalse, GrabEvents, GrabModeAsync, GrabModeAsync, XNone,
               XNone, CurrentTime);
}

void TLinuxDisplay::UngrabPointer() {
  FGrab = TWindowHandle::None;
  XUngrabPointer(FDisplay, CurrentTime);
}

void TLinuxDisplay::BreakGrab() {
  UngrabPointer();
  FEvents->GrabBroken();
}

void TLinuxDisplay::SetCursor(TWindowHandle Handle, TPointerShape Shape) {
  TLinuxWindow& Target = Get(Handle);
  if (Target.PointerShape == Shape)
    return;
  Target.PointerShape = Shape;
  const Cursor Shown = Shape == TPointerShape::Hand ? FHand : FArrow;
  XDefineCursor(FDisplay, Target.Id, Shown);
  // A grab shows its own cursor, the window's at the time it began.
  if (FGrab == Handle)
    XChangeActivePointerGrab(FDisplay, GrabEvents, Shown, CurrentTime);
}

Window TLinuxDisplay::TopLevelOf(Window Id) const {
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

std::optional<TPointerAt> TLinuxDisplay::PointerOver(TWindowHandle Handle) {
  TLinuxWindow* Target = Find(Handle);
  if (Target == nullptr || !Target->Viewable)
    return std::nullopt;
  Window Root = XNone, Child = XNone;
  int RootX = 0, RootY = 0, WindowX = 0, WindowY = 0;
  unsigned Buttons = 0;
  if (XQueryPointer(FDisplay, FRoot, &Root, &Child, &RootX, &RootY, &WindowX, &WindowY, &Buttons) ==
          0 ||
      Child == XNone || Child != TopLevelOf(Target->Id))
    return std::nullopt;
  const TRect& Placed = Target->Traits.Content;
  const TPoint InWindow{RootX - Placed.Left, RootY - Placed.Top};
  if (!TRect::FromSize(0, 0, Placed.Width(), Placed.Height()).Contains(InWindow) ||
      (Target->Shape && !Target->Shape->Contains(InWindow)))
    return std::nullopt;
  return TPointerAt{{RootX, RootY}, HeldOf(Buttons)};
}

// --- events of windows of the backend's other parts ---

void TLinuxDisplay::AddForeignEvents(TForeignEvents& Hook) {
  FForeign.push_back(&Hook);
}

void TLinuxDisplay::RemoveForeignEvents(TForeignEvents& Hook) {
  std::erase(FForeign, &Hook);
}

// --- wait sources ---

void TLinuxDisplay::AddWaitSource(TWaitSource& Source) {
  FSources.push_back(&Source);
}

void TLinuxDisplay::RemoveWaitSource(TWaitSource& Source) {
  std::erase(FSources, &Source);
}
