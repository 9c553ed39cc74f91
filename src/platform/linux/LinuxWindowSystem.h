#pragma once
// The window system of the Linux desktop, over Xlib with the shape extension.
// Implements: top-level windows (created hidden, caption as WM_NAME and _NET_WM_NAME, WM_CLASS,
// _NET_WM_PID, the close box as WM_DELETE_WINDOW; frameless ones without decorations through
// _MOTIF_WM_HINTS; stays-on-top as _NET_WM_STATE_ABOVE; owned dialog frames transient for their
// owner; tool windows and owned ones off the taskbar), showing (map at the place asked, which a
// window manager may have to be told again, raise and take the focus), hiding (withdraw),
// minimising (iconify; a show restores it; a window that the window manager minimised is minimised
// too, and a dialog it minimised comes back), bringing to the front, moving with the seam's limits
// (a drag handed to a window manager that ignores moves), the work area from _NET_WORKAREA,
// regions rasterised as the simulation does and applied as the window's bounding and input shapes
// (the input shape alone, and alpha, for a frameless window under a compositor:
// LinuxWindowManager.cpp), painting through a back buffer per window, drawing on a window's pixels,
// text through Xft, pointer capture as a pointer grab (lost when the window is hidden or another
// program takes the keyboard or the focus), the hand and arrow cursors, keys with Shift, Ctrl and
// Alt as Windows' key and character messages, disabled windows (no input; a disabled owner that
// gets the focus hands it to its dialog, once per focus change of the user's), the shared message
// queue on the monotonic clock with its timers, one poll() over the X connection, the wait sources
// and the termination signals (SIGTERM, SIGHUP and SIGINT end the session as Windows' log-off
// does), and the message box drawn by the toolkit's own window system (DrawnMessageBox.h);
// registered messages, the program's own; the connection shared with the backend's other X clients,
// which see the events of windows not the window system's. Frames: the frame of a dialog or
// sizeable window is the window manager's, around the X window, which is the client area; a framed
// window's bounds are its outer ones, as on Windows, with the borders that the window manager tells
// for that kind of frame (LinuxWindowFrames.cpp), or the client area's where it tells none; a
// frameless window's are its own, whatever a window manager puts round it. Leaves out: the
// window's icon (_NET_WM_ICON), maximising, double clicks, the wheel, keyboard layouts' dead keys
// and input methods, and more than one screen.

#include "platform/WindowSystem.h"
#include "platform/emulation/MessageQueue.h"
#include "platform/emulation/RegionMask.h"
#include "platform/emulation/RegionTable.h"
#include "platform/emulation/RegisteredMessages.h"
#include "platform/linux/ForeignEvents.h"
#include "platform/linux/IconResources.h"
#include "platform/linux/LinuxAtoms.h"
#include "platform/linux/LinuxSurface.h"
#include "platform/linux/LinuxWindowState.h"
#include "platform/linux/WaitSource.h"
#include "platform/linux/XftText.h"
#include "platform/linux/Xlib.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class TLinuxWindowSystem : public TWindowSystem,
                           public TWaitSources,
                           public TSharedConnection,
                           private TQueueWindows {
 public:
  // Takes over `Connection` (an open display), closing it at the end; `Icons` outlives this.
  TLinuxWindowSystem(Display* Connection, const TIconResources& Icons);
  ~TLinuxWindowSystem() override;
  TLinuxWindowSystem(const TLinuxWindowSystem&) = delete;
  TLinuxWindowSystem& operator=(const TLinuxWindowSystem&) = delete;

  // TWaitSources
  void AddWaitSource(TWaitSource& Source) override;
  void RemoveWaitSource(TWaitSource& Source) override;

  // TSharedConnection
  Display* Connection() const override { return FDisplay; }
  int ScreenNumber() const override { return FScreen; }
  void AddForeignEvents(TForeignEvents& Hook) override;
  void RemoveForeignEvents(TForeignEvents& Hook) override;

  // TWindowSystem
  TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) override;
  void DestroyTopWindow(TWindowHandle Handle) override;
  void SetCaption(TWindowHandle Handle, std::string_view Caption) override;
  void Show(TWindowHandle Handle) override;
  void Hide(TWindowHandle Handle) override;
  bool IsVisible(TWindowHandle Handle) const override;
  void Minimize(TWindowHandle Handle) override;
  bool IsMinimized(TWindowHandle Handle) const override;
  void BringToFront(TWindowHandle Handle) override;
  void SetEnabled(TWindowHandle Handle, bool Enabled) override;
  bool IsEnabled(TWindowHandle Handle) const override;
  TWindowStacking Stacking(TWindowHandle Handle) const override;
  TRect BoundsForClient(const TWindowOptions& Options, const TRect& Client) const override;
  TRect Bounds(TWindowHandle Handle) const override;
  void SetBounds(TWindowHandle Handle, const TRect& Wish) override;
  TRect WorkArea() const override;
  TRect ScreenRect() const override;
  TColor SystemColor(TSystemColor Part) const override;
  TPoint MeasureText(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                     std::int32_t WrapWidth) override;
  TIconHandle LoadIconResource(std::string_view Name) override;
  TRegionHandle CreatePolygonRegion(std::span<const TPoint> Points, TPolyFillMode Mode) override;
  TRegionHandle CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) override;
  void CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second,
                     TRegionCombine Mode) override;
  void DeleteRegion(TRegionHandle RegionId) override;
  void SetWindowRegion(TWindowHandle Handle, TRegionHandle RegionId, TRedraw Redraw) override;
  void Invalidate(TWindowHandle Handle, const TRect& Rect) override;
  void UpdateNow(TWindowHandle Handle) override;
  std::unique_ptr<TSurface> WindowSurface(TWindowHandle Handle) override;
  void CapturePointer(TWindowHandle Handle) override;
  void ReleasePointer() override;
  void SetPointerShape(TWindowHandle Handle, TPointerShape Shape) override;
  void ResendPointer(TWindowHandle Handle) override;
  TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) override;
  void StopTimer(TTimerId Timer) override;
  TDispatchResult DispatchNext() override;
  void WaitForMessage() override;
  void PostQuit(int ExitCode) override;
  int QuitExitCode() const override;
  void PostWindowMessage(TWindowHandle Handle, const TWindowMessage& Message) override;
  std::uint32_t RegisterWindowMessageA(std::string_view Name) override;
  std::int32_t ShowMessageBox(TWindowHandle Owner, std::string_view Text, std::string_view Caption,
                              std::uint32_t Style) override;

 private:
  struct TLinuxWindow {
    // Options.Bounds follows the client area on the screen; the outer bounds add Extents.
    TWindowOptions Options;
    TFrameExtents Extents;           // the window manager's frame, as it told it; none: frameless
    TWindowClient* Client = nullptr; // not owned
    Window Id = XNone;
    bool Mapped = false; // as we asked: shown and not hidden since
    bool Iconic = false; // mapped, but minimised
    bool Enabled = true;
    bool Viewable = false; // the server's MapNotify came, and no UnmapNotify since
    bool Framed = false;   // a ReparentNotify put it into the window manager's frame
    bool FocusWhenViewable = false;
    // Where the client area was asked to go at the map under way, until the map came.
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
  TLinuxWindow* FindId(Window Id);
  TLinuxWindow& Get(TWindowHandle Handle);
  TRegionHandle AddRegion(TRegionMask Made);
  void ApplyShape(const TLinuxWindow& Shaped);
  TLinuxCanvas CanvasOf(TLinuxWindow& Target, Window CopyTo);
  // The back buffer of the window's size, made anew when the size changed.
  void PrepareBuffer(TLinuxWindow& Target);
  void FreeBuffer(TLinuxWindow& Target);
  void Activate(TLinuxWindow& Target);
  void LoseCapture();
  void SendCaptureChanged(TWindowHandle Loser, TWindowHandle Gainer);
  // The top-level window that holds `Id` on the screen: its frame, when a window manager put
  // it in one.
  Window TopLevelOf(Window Id) const;
  GC GcOf(const TLinuxWindow& Target) const;

  // Whether a new frameless window takes the visual with alpha: a compositor runs and the screen
  // has a 32-bit true-colour visual. Prepares what drawing in it needs.
  bool UseAlphaVisual();
  void FreeAlphaVisual();
  // A disabled owner got the focus: its dialog takes it, unless the window manager gave it back
  // in answer to our own hand-over.
  void HandFocusToDialog(TLinuxWindow& Owner);
  // A press or a key: a focus change after it is the user's.
  void NoteUserInput() { FFocusHandedOver = false; }
  // A move during a drag; true when the window manager was asked to carry the drag out.
  bool MoveByWindowManager(TLinuxWindow& Moved, const TRect& Bounds);
  bool MovesIgnored() const;
  void StartWindowManagerMove(TLinuxWindow& Moved);
  // A translucent window's pixels outside its shape, within `Dirty`, made see-through.
  void ClearOutsideShape(TLinuxWindow& Target, const TRect& Dirty);

  // Events (LinuxEvents.cpp).
  void HandleEvent(XEvent& Event);
  void OnButton(TLinuxWindow& Target, const XButtonEvent& Event);
  void OnMotion(TLinuxWindow& Target, const XMotionEvent& Event);
  void OnCrossing(TLinuxWindow& Target, const XCrossingEvent& Event);
  void OnKey(TLinuxWindow& Target, XKeyEvent& Event);
  void OnFocusIn(TLinuxWindow& Target, const XFocusChangeEvent& Event);
  void OnFocusOut(TLinuxWindow& Target, const XFocusChangeEvent& Event);
  void OnConfigure(TLinuxWindow& Target, const XConfigureEvent& Event);
  void OnClientMessage(TLinuxWindow& Target, const XClientMessageEvent& Event);
  void OnMap(TLinuxWindow& Target);
  void OnProperty(TLinuxWindow& Target, const XPropertyEvent& Event);

  // The window manager's frames and minimising (LinuxWindowFrames.cpp).
  // The frame that windows of these options get, asked of the window manager at the first need.
  TFrameExtents FrameExtentsFor(const TWindowOptions& Options) const;
  TFrameExtents AskFrameExtents(const TWindowOptions& Options) const;
  void OnWmState(TLinuxWindow& Target);
  void KeepPlaceAsked(TLinuxWindow& Target);
  void OnFrameExtents(TLinuxWindow& Target);

  // The wait (LinuxLoop.cpp).
  void WatchSignals();
  // Takes every event the connection holds now, without waiting.
  void DrainEvents();
  void EndSession();

  // TQueueWindows
  TWindowClient* ClientOf(TWindowHandle Handle) override;
  TPoint ClientOrigin(TWindowHandle Handle) const override;
  std::vector<TWindowHandle> PaintOrder() const override;
  void PaintWindow(TWindowHandle Handle, const TRect& Dirty) override;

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
  const TIconResources& FIcons;
  std::map<TWindowHandle, TLinuxWindow> FWindows; // the handle is the X window's id
  // The frame of each kind, as the window manager told it last.
  mutable std::map<TWindowFrame, TFrameExtents> FFrameExtents;
  TRegionTable FRegions;
  std::uintptr_t FLastRegion = 0;
  TWindowHandle FCapture = TWindowHandle::None;
  // Where the pointer was at its last event, on the screen, and what was held then.
  TPoint FPointer;
  TShiftState FPointerHeld;
  std::vector<TWaitSource*> FSources;
  std::vector<TForeignEvents*> FForeign; // not owned
  int FSignals = -1;                     // the signalfd of the termination signals, or -1; owned
  TMessageQueue FQueue;
  TRegisteredMessages FRegisteredMessages;
  bool FFocusHandedOver = false; // to a dialog, with no press or key since
  // The visual with alpha, once a translucent window was made; its colormap and GC owned.
  Visual* FAlphaVisual = nullptr;
  Colormap FAlphaColormap = XNone;
  GC FAlphaGc = nullptr;
  std::optional<TPixelFormat> FAlphaFormat;
};
