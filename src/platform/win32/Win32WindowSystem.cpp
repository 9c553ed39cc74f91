/*
 * Drives top-level windows, pointer, timers and the message queue through user32, turning the
 * program's units into device pixels on the way out and pointer places back into units on the way
 * in. DispatchNext takes a message and has Windows call WindowProc, which finds the client in the
 * window's user data, offers it the message and handles what it leaves. What is known of a window
 * sits in maps keyed by its HWND, cleared at WM_NCDESTROY. The static callbacks reach the object
 * through one global pointer, set by the constructor and cleared by the destructor, so one
 * instance may live at a time.
 */
#include "platform/win32/Win32WindowSystem.h"

#include "platform/MessageDecoder.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Rect.h"
#include "platform/win32/Win32Surface.h"
#include "platform/win32/Win32Text.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t WindowClassName[] = L"QuilettaWindow";

// The one window system of the process, for the timer callback, which has no context of its own.
TWin32WindowSystem* TheWindowSystem = nullptr;

// The handle is the HWND's own bits as an integer; CreateTopWindow does the reverse. Zero becomes
// a null HWND, which the creating and message box calls take as no owner.
HWND Hwnd(TWindowHandle Window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Window));
}
// The outline's parts at the scale, united, as Windows rasterises them.
HRGN RegionAt(const TRegionOutline& Outline, const TDpiScale& Scale) {
  // CombineRgn needs a region that already exists as its target, so the union starts empty. An
  // outline without parts stays an empty region.
  HRGN United = CreateRectRgn(0, 0, 0, 0);
  for (const TRegionOutline::TPart& Part : Outline.PartsAt(Scale)) {
    std::vector<POINT> Corners;
    for (const TPoint& Point : Part.Points)
      Corners.push_back({Point.X, Point.Y});
    // An ellipse part must hold two points, the opposite corners of its bounding rectangle; a
    // polygon part holds its corners in order.
    HRGN Made = Part.Ellipse
                    ? CreateEllipticRgn(Corners[0].x, Corners[0].y, Corners[1].x, Corners[1].y)
                    : CreatePolygonRgn(Corners.data(), static_cast<int>(Corners.size()),
                                       static_cast<int>(Part.Mode));
    // The union copies the part's area, so the part is deleted in each pass; otherwise a GDI
    // handle would leak per part.
    CombineRgn(United, United, Made, RGN_OR);
    DeleteObject(Made);
  }
  // The caller owns the result and must delete it or hand it to Windows.
  return United;
}

// The screen pixels of a window, for drawing outside a paint.
class TWindowDcSurface : public TWin32Surface {
 public:
  TWindowDcSurface(HWND Window, HDC Dc, const TRect& Client, const TDpiScale& Scale, TTools Tools)
      : TWin32Surface(Dc, Client, Scale, Tools), FWindow(Window) {}
  ~TWindowDcSurface() override {
    // Release runs here, while the DC is still held: the base destructor comes only after this
    // body, when ReleaseDC has already given the DC back.
    Release();
    ReleaseDC(FWindow, Dc());
  }

 private:
  HWND FWindow;
};

// Null before WM_NCCREATE has stored the client and again after WM_NCDESTROY has cleared it.
TWindowClient* ClientOf(HWND Window) {
  return reinterpret_cast<TWindowClient*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

// Creation and BoundsForClient both take their styles from here, so the frame that is measured is
// the frame that the window gets.
DWORD StyleOf(TWindowFrame Frame) {
  switch (Frame) {
  case TWindowFrame::None:
    // The system menu gives the taskbar button its Close.
    return WS_POPUP | WS_SYSMENU;
  case TWindowFrame::Dialog:
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  case TWindowFrame::Sizeable:
    break;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD ExStyleOf(const TWindowOptions& Options) {
  DWORD Style = 0;
  if (Options.Stacking == TWindowStacking::StaysOnTop)
    Style |= WS_EX_TOPMOST;
  // A requested taskbar button wins over the tool window style, which would keep the window off
  // the taskbar.
  if (Options.Taskbar == TTaskbarButton::Shown)
    Style |= WS_EX_APPWINDOW;
  else if (IsToolWindow(Options))
    Style |= WS_EX_TOOLWINDOW;
  if (Options.Frame == TWindowFrame::Dialog)
    Style |= WS_EX_DLGMODALFRAME;
  return Style;
}

} // namespace

TWin32WindowSystem::TWin32WindowSystem()
    : FInstance(GetModuleHandleW(nullptr)),
      FArrow(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))),
      FHand(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND))) {
  // Set before anything can create a window, since WindowProc and TimerProc find the object only
  // through this pointer.
  TheWindowSystem = this;
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = FInstance;
  Class.hIcon = LoadIconW(FInstance, L"MAINICON");
  Class.hIconSm = SmallIcon(L"MAINICON");
  // No class cursor: the window sets the shape that the toolkit asks for (WM_SETCURSOR).
  Class.hCursor = nullptr;
  Class.lpszClassName = WindowClassName;
  FWindowClass = RegisterClassExW(&Class);
  if (FWindowClass == 0)
    std::abort(); // nothing can be shown without it
}

TWin32WindowSystem::~TWin32WindowSystem() {
  // These timers belong to the thread, not to a window, so destroying the windows does not end
  // them. Windows refuses to unregister a class that still has windows, so those must be gone by
  // now.
  for (const auto& [Id, Client] : FTimers)
    KillTimer(nullptr, Id);
  UnregisterClassW(WindowClassName, FInstance);
  TheWindowSystem = nullptr;
}

LRESULT CALLBACK TWin32WindowSystem::WindowProc(HWND Window, UINT Msg, WPARAM WParam,
                                                LPARAM LParam) {
  // The creation parameter is the client that CreateTopWindow passed. It is stored before the
  // lookup below, so the client already receives this message. Only the pointer is kept: the
  // client must outlive its window.
  if (Msg == WM_NCCREATE) {
    const auto* Create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
  }
  TWindowClient* Client = ClientOf(Window);
  if (Client == nullptr)
    return DefWindowProcW(Window, Msg, WParam, LParam);
  // Runs before the client hears of the message, so a WatchPointerLeave call made while handling
  // it sees the current tracking state.
  if (TheWindowSystem != nullptr)
    TheWindowSystem->TrackLeave(Window, Msg);
  // The pointer's place in the window's units, as the program sees its window.
  if (TheWindowSystem != nullptr && CarriesClientPoint(Msg))
    if (const TDpiScale Scale = TheWindowSystem->ScaleOf(Window); !Scale.IsUnit())
      LParam = PackPoint(Scale.UnitOf(PointOf(LParam)));
  // A pointer message now carries units: at 144 DPI the device point (150, 75) has become (100,
  // 50). The last field is the result, which starts at 0.
  TWindowMessage Message{Msg, WParam, LParam, 0};
  // Each GetKeyState is a round trip to the window server under Wine: only where it is read.
  const TShiftState Modifiers =
      TakesModifiers(Msg) ? TShiftState{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0}
                          : TShiftState{};
  // A client that takes the message ends its handling here; the cases below see only what it left.
  if (DeliverMessage(*Client, Message, Modifiers))
    return Message.Result;
  switch (Msg) {
  case WM_PAINT:
    if (TheWindowSystem != nullptr) {
      TheWindowSystem->Paint(Window, *Client);
      return 0;
    }
    break;
  case WM_ERASEBKGND:
    return 1; // the paint covers every pixel
  // The low word of WParam is the new DPI, and LParam points to the suggested rectangle, which is
  // read while the message is being handled.
  case WM_DPICHANGED:
    if (TheWindowSystem != nullptr) {
      TheWindowSystem->DpiChanged(Window, LOWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
      return 0;
    }
    break;
  // Monitors may have changed, so the remembered ones are dropped.
  case WM_DISPLAYCHANGE:
    if (TheWindowSystem != nullptr)
      TheWindowSystem->FPlacement.Forget();
    break;
  case WM_SETCURSOR:
    // Only the client area shows the program's shape; over the frame DefWindowProcW picks the
    // cursor, such as the sizing arrows. A window without an entry gets the arrow, and TRUE tells
    // Windows that the cursor is set.
    if (LOWORD(LParam) == HTCLIENT && TheWindowSystem != nullptr) {
      const auto Found = TheWindowSystem->FPointerShapes.find(Window);
      const bool Hand =
          Found != TheWindowSystem->FPointerShapes.end() && Found->second == TPointerShape::Hand;
      SetCursor(Hand ? TheWindowSystem->FHand : TheWindowSystem->FArrow);
      return TRUE;
    }
    break;
  case WM_NCDESTROY:
    // This is the last message a window gets. With the user data cleared, nothing later can reach
    // a client that may be gone. The entries go too, because Windows may give the same HWND to a
    // new window, which would inherit them.
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    if (TheWindowSystem != nullptr) {
      TheWindowSystem->FPointerShapes.erase(Window);
      TheWindowSystem->FBackBuffers.erase(Window);
      TheWindowSystem->FScaled.erase(Window);
      if (TheWindowSystem->FLeaveTracked == Window)
        TheWindowSystem->FLeaveTracked = nullptr;
      TheWindowSystem->FLeaveWatched.erase(Window);
    }
    break;
  default:
    break;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

// Asks for the WM_MOUSELEAVE that tells the toolkit the pointer has gone, once each time the
// pointer comes in, while the window watches for it.
void TWin32WindowSystem::TrackLeave(HWND Window, UINT Msg) {
  // Windows ends the tracking when it sends this message, so the mark is dropped and the next move
  // into a watched window arms it again.
  if (Msg == WM_MOUSELEAVE && FLeaveTracked == Window) {
    FLeaveTracked = nullptr;
    return;
  }
  if (Msg != WM_MOUSEMOVE || FLeaveTracked == Window || !FLeaveWatched.contains(Window))
    return;
  TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, Window, 0};
  // The mark is set only on success, so a failed call is tried again at the next move.
  if (TrackMouseEvent(&Track))
    FLeaveTracked = Window;
}

// Asked while a pointer message is handled, with the pointer over the window: the watch starts
// at once, or the tracking armed for it ends.
void TWin32WindowSystem::WatchPointerLeave(TWindowHandle Window, bool Watch) {
  const HWND Watched = Hwnd(Window);
  if (Watch) {
    FLeaveWatched.insert(Watched);
    if (FLeaveTracked != Watched) {
      TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, Watched, 0};
      if (TrackMouseEvent(&Track))
        FLeaveTracked = Watched;
    }
    return;
  }
  FLeaveWatched.erase(Watched);
  // Only tracking armed for this window is cancelled; another window's stays as it is.
  if (FLeaveTracked == Watched) {
    TRACKMOUSEEVENT Cancel{sizeof Cancel, TME_LEAVE | TME_CANCEL, Watched, 0};
    TrackMouseEvent(&Cancel);
    FLeaveTracked = nullptr;
  }
}

// Paints the client's update region in the window's back buffer, then copies it to the screen.
void TWin32WindowSystem::Paint(HWND Window, TWindowClient& Client) {
  PAINTSTRUCT Painting;
  // BeginPaint also validates the update region. Without it and the matching EndPaint, Windows
  // would keep sending WM_PAINT.
  HDC Screen = BeginPaint(Window, &Painting);
  RECT ClientRect;
  GetClientRect(Window, &ClientRect);
  // The first paint creates the buffer, and later paints reuse it until WM_NCDESTROY.
  TWin32BackBuffer& Buffer = FBackBuffers[Window];
  HDC Memory = Buffer.Prepare(Screen, ClientRect.right, ClientRect.bottom);
  // The client paints whole units: the device pixels that it covers then, within the window.
  const TDpiScale Scale = ScaleOf(Window);
  // Rounds outwards to whole units. At 144 DPI, device pixels 10 to 20 lie within units 6 to 14,
  // which cover pixels 9 to 21.
  const TRect DirtyUnits =
      Scale.UnitsCovering(FromRect(Painting.rcPaint).Intersection(FromRect(ClientRect)));
  // Rounding outwards can pass the window's edge, hence the second cut to the client area.
  const TRect Dirty = Scale.ToDevice(DirtyUnits).Intersection(FromRect(ClientRect));
  {
    // The block ends the surface before the finished pixels are copied from the buffer.
    TWin32Surface Surface(Buffer, Dirty, Scale, {FFonts, FPictures});
    Client.Paint(Surface, DirtyUnits);
  }
  BitBlt(Screen, Dirty.Left, Dirty.Top, Dirty.Width(), Dirty.Height(), Memory, Dirty.Left,
         Dirty.Top, SRCCOPY);
  EndPaint(Window, &Painting);
}

// Messages sent during CreateWindowExW arrive before the window's scale is recorded, and they get
// the default scale.
TDpiScale TWin32WindowSystem::ScaleOf(HWND Window) const {
  const auto Found = FScaled.find(Window);
  return Found != FScaled.end() ? Found->second.Scale : TDpiScale();
}

TWindowHandle TWin32WindowSystem::CreateTopWindow(const TWindowOptions& Options,
                                                  TWindowClient& Client) {
  const DWORD Style = StyleOf(Options.Frame);
  const DWORD ExStyle = ExStyleOf(Options);
  const RECT Bounds = FPlacement.ToDevice(Options.Bounds, Style, ExStyle).Outer;
  // For a popup window the parent given here is its owner.
  HWND Window =
      CreateWindowExW(ExStyle, WindowClassName, Utf16(Options.Caption).c_str(), Style, Bounds.left,
                      Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top,
                      Hwnd(Options.Owner), nullptr, FInstance, &Client);
  if (Window == nullptr)
    std::abort(); // out of window handles: the program cannot go on
  // Read from the finished window, since its DPI depends on the monitor where it came up.
  FScaled[Window].Scale = TDpiScale(static_cast<std::int32_t>(Win32Dpi::OfWindow(Window)));
  return static_cast<TWindowHandle>(reinterpret_cast<std::uintptr_t>(Window));
}

void TWin32WindowSystem::DpiChanged(HWND Window, UINT Dpi, const RECT& Suggested) {
  FPlacement.Forget();
  // SetWindowPos sends messages to WindowProc before it returns, so the new scale must be stored
  // first. The reference stays valid meanwhile, as a map does not move its entries when others are
  // added.
  TScaled& Scaled = FScaled[Window];
  Scaled.Scale = TDpiScale(static_cast<std::int32_t>(Dpi));
  SetWindowPos(Window, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
               Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // No redraw here, because the whole client area is invalidated right after.
  if (Scaled.Shape)
    ApplyShape(Window, Scaled, FALSE);
  InvalidateRect(Window, nullptr, FALSE);
}

void TWin32WindowSystem::DestroyTopWindow(TWindowHandle Window) {
  // WM_NCDESTROY arrives before this returns, so the window's map entries are gone afterwards.
  DestroyWindow(Hwnd(Window));
}

void TWin32WindowSystem::SetCaption(TWindowHandle Window, std::string_view Caption) {
  SetWindowTextW(Hwnd(Window), Utf16(Caption).c_str());
}

void TWin32WindowSystem::Show(TWindowHandle Window) {
  // A minimised window still counts as visible to Windows, so it needs the second branch. One that
  // is visible and not minimised is left alone and not activated.
  if (!IsWindowVisible(Hwnd(Window)))
    ShowWindow(Hwnd(Window), SW_SHOWNORMAL);
  else if (IsIconic(Hwnd(Window)))
    ShowWindow(Hwnd(Window), SW_RESTORE);
}

void TWin32WindowSystem::Hide(TWindowHandle Window) {
  ShowWindow(Hwnd(Window), SW_HIDE);
}

bool TWin32WindowSystem::IsVisible(TWindowHandle Window) const {
  return IsWindowVisible(Hwnd(Window)) != FALSE;
}

void TWin32WindowSystem::Minimize(TWindowHandle Window) {
  if (IsWindowVisible(Hwnd(Window)))
    ShowWindow(Hwnd(Window), SW_MINIMIZE);
}

bool TWin32WindowSystem::IsMinimized(TWindowHandle Window) const {
  return IsIconic(Hwnd(Window)) != FALSE;
}

void TWin32WindowSystem::BringToFront(TWindowHandle Window) {
  // The zeros are ignored because of the two flags. Without SWP_NOACTIVATE the window is activated
  // as well.
  SetWindowPos(Hwnd(Window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

TRect TWin32WindowSystem::Bounds(TWindowHandle Window) const {
  return FPlacement.ToUnits(Hwnd(Window), ScaleOf(Hwnd(Window)));
}

void TWin32WindowSystem::SetBounds(TWindowHandle Window, const TRect& Bounds) {
  const HWND Moved = Hwnd(Window);
  // The styles are read from the living window, because the options it was created with are not
  // kept.
  const auto Styles = [Moved](int Index) {
    return static_cast<DWORD>(GetWindowLongPtrW(Moved, Index));
  };
  const RECT Device =
      FPlacement.ToDevice(Bounds, Styles(GWL_STYLE), Styles(GWL_EXSTYLE), Moved).Outer;
  SetWindowPos(Moved, nullptr, Device.left, Device.top, Device.right - Device.left,
               Device.bottom - Device.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect TWin32WindowSystem::WorkArea() const {
  return FPlacement.WorkArea();
}

TRect TWin32WindowSystem::ScreenRect() const {
  return FPlacement.ScreenRect();
}

TColor TWin32WindowSystem::SystemColor(TSystemColor Part) const {
  // Starts as the window text colour, so that case has only to leave the switch.
  int Index = COLOR_WINDOWTEXT;
  switch (Part) {
  case TSystemColor::ButtonFace:
    Index = COLOR_BTNFACE;
    break;
  case TSystemColor::ButtonText:
    Index = COLOR_BTNTEXT;
    break;
  case TSystemColor::ButtonShadow:
    Index = COLOR_BTNSHADOW;
    break;
  case TSystemColor::ButtonHighlight:
    Index = COLOR_BTNHIGHLIGHT;
    break;
  case TSystemColor::WindowText:
    break;
  }
  const COLORREF Color = GetSysColor(Index);
  // A COLORREF holds red in its lowest byte: 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0.
  return {GetRValue(Color), GetGValue(Color), GetBValue(Color)};
}

TPoint TWin32WindowSystem::MeasureText(std::string_view Text, const TFontSpec& Font,
                                       const TTextLayout& Layout, std::int32_t WrapWidth) {
  HDC Screen = GetDC(nullptr);
  const TPoint Size = TWin32Surface::MeasureText(Screen, FFonts, FPlacement.PrimaryScale(), Text,
                                                 Font, Layout, WrapWidth);
  ReleaseDC(nullptr, Screen);
  return Size;
}

void TWin32WindowSystem::SetEnabled(TWindowHandle Window, bool Enabled) {
  EnableWindow(Hwnd(Window), Enabled ? TRUE : FALSE);
}

bool TWin32WindowSystem::IsEnabled(TWindowHandle Window) const {
  return IsWindowEnabled(Hwnd(Window)) != FALSE;
}

TWindowStacking TWin32WindowSystem::Stacking(TWindowHandle Window) const {
  return (GetWindowLongPtrW(Hwnd(Window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0
             ? TWindowStacking::StaysOnTop
             : TWindowStacking::Normal;
}

HICON TWin32WindowSystem::SmallIcon(const wchar_t* Name) const {
  // The icon's own picture of the small size, where LoadIconW would give the large one for the
  // shell to shrink. Not shared: a shared icon is the first one loaded, of whatever size.
  return static_cast<HICON>(LoadImageW(FInstance, Name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

TRect TWin32WindowSystem::BoundsForClient(const TWindowOptions& Options,
                                          const TRect& Client) const {
  return FPlacement.ForClient(Client, StyleOf(Options.Frame), ExStyleOf(Options), Options.Bounds);
}

TIconHandle TWin32WindowSystem::LoadIconResource(std::string_view Name) {
  // Each call loads a new icon. If the resource is not found, the null icon becomes handle 0.
  return static_cast<TIconHandle>(reinterpret_cast<std::uintptr_t>(SmallIcon(Utf16(Name).c_str())));
}

// Regions are kept as their outlines, in units, and made for Windows when a window takes one, at
// its scale.
TRegionHandle TWin32WindowSystem::AddRegion(TRegionOutline Outline) {
  // Counts up before use, so the first handle is 1 and a deleted region's number is not given out
  // again. These are the program's own numbers, not HRGNs.
  const auto Handle = static_cast<TRegionHandle>(++FLastRegion);
  FRegions.Add(Handle, std::move(Outline));
  return Handle;
}

TRegionHandle TWin32WindowSystem::CreatePolygonRegion(std::span<const TPoint> Points,
                                                      TPolyFillMode Mode) {
  return AddRegion(TRegionOutline::Polygon(Points, Mode));
}

TRegionHandle TWin32WindowSystem::CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) {
  return AddRegion(TRegionOutline::Ellipse(Corner, OppositeCorner));
}

void TWin32WindowSystem::CombineRegion(TRegionHandle Target, TRegionHandle First,
                                       TRegionHandle Second, TRegionCombine Mode) {
  FRegions.Combine(Target, First, Second, Mode);
}

void TWin32WindowSystem::DeleteRegion(TRegionHandle Region) {
  FRegions.Delete(Region);
}

void TWin32WindowSystem::SetWindowRegion(TWindowHandle Window, TRegionHandle Region,
                                         TRedraw Redraw) {
  TScaled& Scaled = FScaled[Hwnd(Window)];
  // The outline stays in Shape, so that DpiChanged can make the region again at another scale.
  Scaled.Shape = FRegions.Take(Region); // the window owns it now
  ApplyShape(Hwnd(Window), Scaled, Redraw == TRedraw::Yes ? TRUE : FALSE);
}

void TWin32WindowSystem::ApplyShape(HWND Window, const TScaled& Scaled, BOOL Redraw) {
  // Windows owns the region once SetWindowRgn succeeds, so it is not deleted here. Shape must hold
  // an outline: SetWindowRegion has just set it, and DpiChanged checks it first.
  SetWindowRgn(Window, RegionAt(*Scaled.Shape, Scaled.Scale), Redraw);
}

void TWin32WindowSystem::Invalidate(TWindowHandle Window, const TRect& Rect) {
  // This only marks the area; the painting follows with a later WM_PAINT or at UpdateNow.
  const RECT Area = ToRect(ScaleOf(Hwnd(Window)).ToDevice(Rect));
  InvalidateRect(Hwnd(Window), &Area, FALSE);
}

void TWin32WindowSystem::UpdateNow(TWindowHandle Window) {
  // Calls WindowProc with WM_PAINT directly, past the queue, and does nothing when no area is
  // marked.
  UpdateWindow(Hwnd(Window));
}

std::unique_ptr<TSurface> TWin32WindowSystem::WindowSurface(TWindowHandle Window) {
  RECT Client{};
  GetClientRect(Hwnd(Window), &Client);
  // The surface takes over the DC from GetDC and gives it back in its destructor.
  return std::make_unique<TWindowDcSurface>(Hwnd(Window), GetDC(Hwnd(Window)), FromRect(Client),
                                            ScaleOf(Hwnd(Window)),
                                            TWin32Surface::TTools{FFonts, FPictures});
}

void TWin32WindowSystem::CapturePointer(TWindowHandle Window) {
  SetCapture(Hwnd(Window));
}

void TWin32WindowSystem::ReleasePointer() {
  ReleaseCapture();
}

void TWin32WindowSystem::SetPointerShape(TWindowHandle Window, TPointerShape Shape) {
  auto& Current = FPointerShapes[Hwnd(Window)];
  if (Current == Shape)
    return;
  Current = Shape;
  // WM_SETCURSOR would come only with the next pointer move, so the cursor changes at once, but
  // only if this window is under the pointer.
  POINT Pointer{};
  GetCursorPos(&Pointer);
  if (WindowFromPoint(Pointer) == Hwnd(Window))
    SetCursor(Shape == TPointerShape::Hand ? FHand : FArrow);
}

void TWin32WindowSystem::ResendPointer(TWindowHandle Window) {
  const HWND Target = Hwnd(Window);
  // The order of the tests matters: WindowFromPoint needs the screen position, then ScreenToClient
  // rewrites the same point for the test against the client area.
  POINT At{};
  RECT Client{};
  // While a window holds the capture, the pointer's messages are all its own.
  if (GetCapture() != nullptr || !GetCursorPos(&At) || WindowFromPoint(At) != Target ||
      !ScreenToClient(Target, &At) || !GetClientRect(Target, &Client) || !PtInRect(&Client, At))
    return;
  // Rebuilds the key bits of a real WM_MOUSEMOVE; a negative GetKeyState means held down.
  WPARAM Keys = 0;
  for (const auto& [Key, Flag] : {std::pair{VK_LBUTTON, MK_LBUTTON},
                                  {VK_RBUTTON, MK_RBUTTON},
                                  {VK_MBUTTON, MK_MBUTTON},
                                  {VK_SHIFT, MK_SHIFT},
                                  {VK_CONTROL, MK_CONTROL}})
    if (GetKeyState(Key) < 0)
      Keys |= Flag;
  // The point stays in device pixels, because WindowProc turns it into units as it does for a real
  // move.
  PostMessageW(Target, WM_MOUSEMOVE, Keys, MAKELPARAM(At.x, At.y));
}

void CALLBACK TWin32WindowSystem::TimerProc(HWND, UINT, UINT_PTR Id, DWORD) {
  if (TheWindowSystem == nullptr)
    return;
  // A tick still queued when its timer was stopped finds no entry and is dropped. Nothing touches
  // the entry after the call, so a client may stop its own timer in TimerTick.
  const auto Found = TheWindowSystem->FTimers.find(Id);
  if (Found != TheWindowSystem->FTimers.end())
    Found->second->TimerTick();
}

TTimerId TWin32WindowSystem::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  // Without a window, Windows ignores the id given and returns a new one. The ticks come through
  // the message queue, so they need a running message loop.
  const UINT_PTR Id = SetTimer(nullptr, 0, IntervalMs, TimerProc);
  if (Id == 0)
    return TTimerId::None;
  FTimers[Id] = &Client;
  return static_cast<TTimerId>(Id);
}

void TWin32WindowSystem::StopTimer(TTimerId Timer) {
  const auto Id = static_cast<UINT_PTR>(Timer);
  KillTimer(nullptr, Id);
  FTimers.erase(Id);
}

TDispatchResult TWin32WindowSystem::DispatchNext() {
  MSG Msg;
  if (FTaken) {
    Msg = *FTaken;
    FTaken.reset(); // before the dispatch, which may run a nested loop
  } else if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    return TDispatchResult::Empty;
  }
  // WM_QUIT belongs to no window, so it is reported to the caller instead of being dispatched.
  if (Msg.message == WM_QUIT) {
    FQuitExitCode = static_cast<int>(Msg.wParam);
    return TDispatchResult::Quit;
  }
  // Posts the WM_CHAR that belongs to a key press, for a later call to take.
  TranslateMessage(&Msg);
  DispatchMessageW(&Msg);
  return TDispatchResult::Dispatched;
}

// GetMessageW waits and takes the message in one call, which asks the window server one thing
// fewer than WaitMessage and the peek after it; the message then waits here for DispatchNext,
// before anything that came after it.
void TWin32WindowSystem::WaitForMessage() {
  // A message still held must not be overwritten, and there is no need to wait for another.
  if (FTaken)
    return;
  MSG Msg;
  // GetMessageW returns 0 for WM_QUIT and -1 for an error. Comparing with -1 keeps WM_QUIT, so
  // DispatchNext can report it.
  if (GetMessageW(&Msg, nullptr, 0, 0) != -1)
    FTaken = Msg;
}

void TWin32WindowSystem::PostQuit(int ExitCode) {
  PostQuitMessage(ExitCode);
}

void TWin32WindowSystem::PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) {
  // Returns without waiting for the message to be handled, so its Result field is not used.
  PostMessageW(Hwnd(Window), Message.Msg, Message.WParam, Message.LParam);
}

std::uint32_t TWin32WindowSystem::RegisterWindowMessageA(std::string_view Name) {
  // The leading :: picks the Windows function over this method of the same name. The copy adds the
  // ending zero that a string_view may lack.
  return ::RegisterWindowMessageA(std::string(Name).c_str());
}

std::int32_t TWin32WindowSystem::ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                                std::string_view Caption, std::uint32_t Style) {
  // The box runs its own message loop until it is answered, so WindowProc and TimerProc can be
  // called before this returns.
  return MessageBoxW(Hwnd(Owner), Utf16(Text).c_str(), Utf16(Caption).c_str(), Style);
}
