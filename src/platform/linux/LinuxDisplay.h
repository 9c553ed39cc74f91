#pragma once
// The screen of the Linux desktop under the emulated window system (emulation/Display.h), over
// Xlib with the shape extension.
// Implements: top-level windows (created hidden, caption as WM_NAME and _NET_WM_NAME, WM_CLASS,
// _NET_WM_PID, the program's icon as _NET_WM_ICON, the close box as WM_DELETE_WINDOW; frameless
// ones without decorations through _MOTIF_WM_HINTS; stays-on-top as _NET_WM_STATE_ABOVE; owned
// dialog frames transient for their owner; tool windows and owned ones off the taskbar), showing
// (map at the place asked, which a window manager may have to be told again, and raise),
// activation (the window manager asked, the focus taken once the window is viewable), hiding
// (withdraw, the owner taking the focus back), minimising (iconify; a map restores it; the window
// manager's minimising told), raising, moving within X's 16-bit places (a drag handed to a window
// manager that ignores moves), the work area from _NET_WORKAREA, shapes applied as the window's
// bounding and input shapes (the input shape alone, and alpha, for a frameless window under a
// compositor: LinuxWindowManager.cpp), painting through a back buffer per window, drawing on a
// window's pixels, text through Xft, the pointer grab (broken when the window is hidden or
// another program takes the keyboard or the focus), the hand and arrow cursors, keys by their
// symbols (LinuxKeys.h), the focus (a focus handed on to a dialog asked of the window manager
// instead when it gave it back), one poll() over the X connection, the wait sources and the
// termination signals (SIGTERM, SIGHUP and SIGINT end the session and the program), the
// monotonic clock; the screen's dots per inch as the desktop's toolkits read them (DesktopDpi.h),
// told again when the root's resource database changes (xrdb); the connection shared with the
// backend's other X clients, which see the events of windows that are not the display's. Frames:
// the frame of a dialog or sizeable window is the window manager's, around the X window, which is
// the content area, with the borders that the window manager tells for that kind of frame
// (LinuxWindowFrames.cpp), or none where it tells none; a frameless window's place is its own,
// whatever a window manager puts round it. Leaves out: maximising, the wheel, keyboard layouts'
// dead keys and input methods, more than one screen or monitor (the screen is one monitor, at one
// dots per inch), and changes of the screen's size.

#include "platform/emulation/Display.h"
#include "platform/linux/ForeignEvents.h"
#include "platform/linux/LinuxAtoms.h"
#include "platform/linux/LinuxSurface.h"
#include "platform/linux/WaitSource.h"
#include "platform/linux/XftText.h"
#include "platform/linux/Xlib.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class TLinuxDisplay : public TDisplay, public TWaitSources, public TSharedConnection {
 public:
  // Takes over `Connection` (an open display), closing it at the end.
  explicit TLinuxDisplay(Display* Connection);
  ~TLinuxDisplay() override;
  TLinuxDisplay(const TLinuxDisplay&) = delete;
  TLinuxDisplay& operator=(const TLinuxDisplay&) = delete;

  // The X window of a window of the display's; none for one it does not know.
  Window XWindowOf(TWindowHandle Handle) const;

  // TWaitSources
  void AddWaitSource(TWaitSource& Source) override;
  void RemoveWaitSource(TWaitSource& Source) override;

  // TSharedConnection
  Display* Connection() const override { return FDisplay; }
  int ScreenNumber() const override { return FScreen; }
  void AddForeignEvents(TForeignEvents& Hook) override;
  void RemoveForeignEvents(TForeignEvents& Hook) override;

 private:
  struct TLinuxWindow {
    TWindowTraits Traits;  // Traits.Content follows the content area on the screen
    TFrameBorders Extents; // the window manager's frame, as it told it; none: frameless
    Window Id = XNone;
    bool Mapped = false;   // as we asked: shown and not hidden since
    bool Iconic = false;   // mapped, but minimised
    bool Viewable = false; // the server's MapNotify came, and no UnmapNotify since
    bool Framed = false;   // a ReparentNotify put it into the window manager's frame
    bool FocusWhenViewable = false;
    // Where the content area was asked to go at the map under way, until the map came.
    std::optional<TPoint> PlaceAsked;
    std::optional<TRegionMask> Shape; // window coordinates; none: the whole window
    TPointerShape PointerShape = TPointerShape::Arrow;
    Pixmap Buffer = XNone; // owned, with its XftDraw
    // The whole buffer was painted since it was made: it holds what the window shows, drawings
    // outside a paint included, and an exposure is copied from it without a paint.
    bool BufferWhole = false;
    XftDraw* BufferText = nullptr;
    std::int32_t BufferWidth = 0;
    std::int32_t BufferHeight = 0;
    // Made in the visual with alpha: what lies outside its shape is drawn see-through.
    bool Translucent = false;
  };
  // Closes the display after every member that uses it has gone.
  struct TConnection {
    Display* Open;
    ~TConnection();
  };

  TLinuxWindow* Find(TWindowHandle Handle);
  const TLinuxWindow* Find(TWindowHandle Handle) const;
  // The window whose X window is `Id`, and its handle; none for a window not the display's.
  TLinuxWindow* FindId(Window Id, TWindowHandle* Handle = nullptr);
  TLinuxWindow& Get(TWindowHandle Handle);
  TWindowHandle HandleOf(Window Id) const;
  void ApplyShape(const TLinuxWindow& Shaped);
  TLinuxCanvas CanvasOf(TLinuxWindow& Target, Window CopyTo);
  // The back buffer of the window's size, made anew when the size changed.
  void PrepareBuffer(TLinuxWindow& Target);
  void FreeBuffer(TLinuxWindow& Target);
  // The grab ended without the emulation asking: it is told.
  void BreakGrab();
  // The top-level window that holds `Id` on the screen: its frame, when a window manager put
  // it in one.
  Window TopLevelOf(Window Id) const;
  GC GcOf(const TLinuxWindow& Target) const;

  // Whether a new frameless window takes the visual with alpha: a compositor runs and the screen
  // has a 32-bit true-colour visual. Prepares what drawing in it needs.
  bool UseAlphaVisual();
  void FreeAlphaVisual();
  // A press or a key: a focus change after it is the user's.
  void NoteUserInput() { FFocusHandedOver = false; }
  bool MovesIgnored() const;
  void StartWindowManagerMove(TLinuxWindow& Moved);
  // A translucent window's pixels outside its shape, within `Dirty`, made see-through.
  void ClearOutsideShape(TLinuxWindow& Target, const TRect& Dirty);

  // Events (LinuxEvents.cpp).
  void HandleEvent(XEvent& Event);
  void OnButton(TWindowHandle Handle, const XButtonEvent& Event);
  void OnCrossing(TWindowHandle Handle, const XCrossingEvent& Event);
  void OnKey(TWindowHandle Handle, XKeyEvent& Event);
  void OnFocusOut(TWindowHandle Handle, const XFocusChangeEvent& Event);
  void OnConfigure(TWindowHandle Handle, TLinuxWindow& Target, const XConfigureEvent& Event);
  void OnClientMessage(TWindowHandle Handle, const XClientMessageEvent& Event);
  void OnMap(TWindowHandle Handle, TLinuxWindow& Target);
  void OnProperty(TWindowHandle Handle, TLinuxWindow& Target, const XPropertyEvent& Event);

  // The window manager's frames and minimising (LinuxWindowFrames.cpp).
  // The frame that windows of this kind get, asked of the window manager at the first need.
  TFrameBorders FrameExtentsFor(const TWindowTraits& Traits);
  TFrameBorders AskFrameExtents(const TWindowTraits& Traits);
  void OnWmState(TWindowHandle Handle, TLinuxWindow& Target);
  void KeepPlaceAsked(TWindowHandle Handle, TLinuxWindow& Target);
  void OnFrameExtents(TWindowHandle Handle, TLinuxWindow& Target);

  // The wait (LinuxLoop.cpp).
  void WatchSignals();
  // Takes every event the connection holds now, without waiting.
  void DrainEvents();

  TRect ScreenArea() const;
  // The dots per inch of the desktop's settings now: GDK_SCALE, else the root's Xft.dpi.
  std::int32_t ReadDpi() const;
  // The root's resource database changed: a new dots per inch is told.
  void OnResources();

  // TDisplay
  void Attach(TDisplayEvents& Events) override { FEvents = &Events; }
  void CreateWindow(TWindowHandle Handle, const TWindowTraits& Traits) override;
  void DestroyWindow(TWindowHandle Handle) override;
  void SetWindowCaption(TWindowHandle Handle, std::string_view Caption) override;
  void ShowWindow(TWindowHandle Handle) override;
  void HideWindow(TWindowHandle Handle) override;
  void MinimizeWindow(TWindowHandle Handle) override;
  void RestoreWindow(TWindowHandle Handle) override;
  void RaiseWindow(TWindowHandle Handle) override;
  void Activate(TWindowHandle Handle) override;
  void PassFocus(TWindowHandle From, TWindowHandle To) override;
  TMoveOutcome MoveWindow(TWindowHandle Handle, const TRect& Content) override;
  void SetShape(TWindowHandle Handle, const std::optional<TRegionMask>& Shape) override;
  void SetCursor(TWindowHandle Handle, TPointerShape Shape) override;
  TFrameBorders FrameBorders(const TWindowTraits& Traits) override {
    return FrameExtentsFor(Traits);
  }
  std::vector<TMonitor> Monitors() const override { return {{ScreenArea(), FDpi}}; }
  TRect DesktopArea() const override;
  std::vector<TWindowHandle> FrontToBack() const override;
  std::unique_ptr<TDisplayCanvas> BeginPaint(TWindowHandle Handle, const TRect& Dirty) override;
  void EndPaint(TWindowHandle Handle, const TRect& Dirty) override;
  std::unique_ptr<TDisplayCanvas> LiveCanvas(TWindowHandle Handle) override;
  TPoint TextSize(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                  std::int32_t WrapWidth) override;
  void GrabPointer(TWindowHandle Handle) override;
  void UngrabPointer() override;
  std::optional<TPointerAt> PointerOver(TWindowHandle Handle) override;
  std::uint64_t NowMs() const override;
  void Wait() override;
  void Poll() override;

  TConnection FConnection;
  Display* FDisplay; // FConnection's
  int FScreen;
  Window FRoot;
  Visual* FVisual;
  int FDepth;
  TLinuxAtoms FAtoms;
  TPixelFormat FFormat;
  GC FGc; // for the back buffers and the copies to the windows; owned
  Cursor FArrow;
  Cursor FHand;
  TXftText FText;
  TDisplayEvents* FEvents = nullptr; // the window system's, set once
  std::map<TWindowHandle, TLinuxWindow> FWindows;
  // The frame of each kind, as the window manager told it last.
  std::map<TWindowFrame, TFrameBorders> FFrameExtents;
  TWindowHandle FGrab = TWindowHandle::None;
  // Where the pointer was at its last event, on the screen, and what was held then.
  TPoint FPointer;
  TShiftState FPointerHeld;
  std::vector<TWaitSource*> FSources;
  std::vector<TForeignEvents*> FForeign; // not owned
  int FSignals = -1;                     // the signalfd of the termination signals, or -1; owned
  bool FFocusHandedOver = false;         // to a dialog, with no press or key since
  // The visual with alpha, once a translucent window was made; its colormap and GC owned.
  Visual* FAlphaVisual = nullptr;
  Colormap FAlphaColormap = XNone;
  GC FAlphaGc = nullptr;
  std::optional<TPixelFormat> FAlphaFormat;
  std::int32_t FDpi = 96; // the screen's, as ReadDpi read it last
};
