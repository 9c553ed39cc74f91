#pragma once
// The window system of every backend that is not Windows: Windows' windows and messages over a
// neutral display (Display.h), which only shows windows and tells of input.
// The program's places and lengths are 96-DPI units; the display's are device pixels. This is the
// one place that turns one into the other, by each window's scale (DpiScale.h): its monitor's dots
// per inch over 96, the monitor being the one that holds the most of the window
// (MonitorPlaces.h). It turns the bounds (a monitor's corner stays put, distances from it are
// scaled; the size is scaled apart from the place, so the same window is the same size wherever
// it lies), the frame's borders, the client points of the pointer's messages (the unit under the
// device pixel), what is marked for painting and exposed, the surfaces' drawing, the texts'
// fonts and measures, the work area and the screen, and rasterises each window's region from its
// outline at its scale (RegionOutline.h). A window that comes to a monitor of another scale, or
// whose monitor changes its scale, keeps its size in units: its device size, shape and pixels
// follow, as with Windows' per-monitor scaling.
// Implements: top-level windows numbered as Windows numbers its handles (windows and regions from
// one count), their state (shown, minimised, enabled, their stacking band) and place (outer
// bounds held to Windows' 16-bit range, the frame's borders as the display gives them, the
// client area where it moved to), showing that paints the whole window and activates it (a
// disabled window is shown but not activated), a dialog that the window manager minimised shown
// again (Windows never minimises one); the shared message queue (MessageQueue.h) on the display's
// clock with Windows' limit of timers, the quit message and registered messages (and their
// broadcast to the top-level windows, as Windows' shell sends "TaskbarCreated"); input as
// Windows' messages (MessageEncoder.h): pointer moves, presses and releases with the keys held,
// leaving, capture as a pointer grab with WM_CAPTURECHANGED to the window that loses it (also when
// the grab breaks or the window is minimised), a window told where the pointer is in it when it
// moved under a captured pointer, keys as key and character messages by their virtual-key codes
// (VirtualKeys.h), the close box, the end of the session (each window asked in turn, up to the
// first no, then each told); the program's icon resources by name (IconResources.h), and the
// main icon given to every window, as the program's window classes have it; disabled windows taking
// no pointer, key or close input, and a disabled owner that gets the focus handing it to its
// dialog; regions rasterised as Windows does (RegionMask.h) in the region table; painting through
// the classic look on the display's canvases (EmulatedSurface.h); the message box drawn by the
// emulation (DrawnMessageBox.h), or answered by a stand-in (TMessageBoxAnswers) where a test
// answers the boxes itself; the region calls and the message boxes told to the record of the calls
// (TWindowSystemCalls), when there is one. Leaves out: double-clicks (the program's window classes
// have none: no CS_DBLCLKS), the wheel, child windows, sent messages from other programs, region
// modes but union, WM_DPICHANGED (the program keeps its units whatever the scale), and texts
// measured by a window's own scale (MeasureText names no window: the primary monitor's is used).

#include "platform/WindowSystem.h"
#include "platform/emulation/Display.h"
#include "platform/emulation/IconResources.h"
#include "platform/emulation/MessageQueue.h"
#include "platform/emulation/RegisteredMessages.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/MonitorPlaces.h"
#include "platform/scale/PictureScaler.h"
#include "platform/scale/RegionTable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TAskedMessageBox {
  TWindowHandle Owner;
  std::string Text;
  std::string Caption;
  std::uint32_t Style; // Windows' MB_ style
};

// Answers the program's message boxes in place of the drawn box, for a simulated machine whose
// test answers them; the emulation still runs the box's nested loop with the owner disabled.
class TMessageBoxAnswers {
 public:
  virtual ~TMessageBoxAnswers() = default;
  virtual void Asked(const TAskedMessageBox& Box) = 0;
  // Each time the box's loop has nothing to do: a Windows button id, 0 to leave the box open
  // while time goes on, or none to answer it as its OK button would.
  virtual std::optional<std::int32_t> AnswerWhenIdle(const TAskedMessageBox& Box) = 0;
};

// What the region calls and the message boxes tell a record of them: each region call once made,
// with the handles it made or took, and each message box before it is shown.
class TWindowSystemCalls {
 public:
  virtual ~TWindowSystemCalls() = default;
  virtual void CreatePolygonRegion(TRegionHandle Made, std::span<const TPoint> Points,
                                   TPolyFillMode Mode) = 0;
  virtual void CreateEllipticRegion(TRegionHandle Made, TPoint Corner, TPoint OppositeCorner) = 0;
  // Union, the one mode that regions are combined with.
  virtual void CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second) = 0;
  virtual void DeleteRegion(TRegionHandle Region) = 0;
  virtual void SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) = 0;
  virtual void ShowMessageBox(std::string_view Caption, std::string_view Text) = 0;
};

class TEmulatedWindowSystem : public TWindowSystem, private TDisplayEvents, private TQueueWindows {
 public:
  // `Display`, `Icons` and `Calls`, when given, outlive this.
  TEmulatedWindowSystem(TDisplay& Display, const TIconResources& Icons, TWindowSystemCalls* Calls);

  // The icons that LoadIconResource hands out.
  const TIconResources& Icons() const { return FIcons; }

  // Windows' limit of timers per program, 10000 unless set.
  void SetTimerLimit(std::size_t Limit) { FTimerLimit = Limit; }
  std::size_t RunningTimers() const { return FQueue.Timers(); }
  std::size_t RegionsAlive() const { return FRegions.Size(); }
  TWindowHandle CaptureWindow() const { return FCapture; }
  // Posts a registered message to every top-level window without an owner, registering it
  // first if it was not yet.
  void Broadcast(std::string_view RegisteredName);
  // `Answers` (not owned) answers the message boxes from now on; none: they are drawn.
  void AnswerMessageBoxesWith(TMessageBoxAnswers* Answers) { FAnswers = Answers; }

  // TWindowSystem
  TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) override;
  void DestroyTopWindow(TWindowHandle Window) override;
  void SetCaption(TWindowHandle Window, std::string_view Caption) override;
  void Show(TWindowHandle Window) override;
  void Hide(TWindowHandle Window) override;
  bool IsVisible(TWindowHandle Window) const override;
  void Minimize(TWindowHandle Window) override;
  bool IsMinimized(TWindowHandle Window) const override;
  void BringToFront(TWindowHandle Window) override;
  void SetEnabled(TWindowHandle Window, bool Enabled) override;
  bool IsEnabled(TWindowHandle Window) const override;
  TWindowStacking Stacking(TWindowHandle Window) const override;
  TRect BoundsForClient(const TWindowOptions& Options, const TRect& Client) const override;
  TRect Bounds(TWindowHandle Window) const override;
  void SetBounds(TWindowHandle Window, const TRect& Wish) override;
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
  void DeleteRegion(TRegionHandle Region) override;
  void SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) override;
  void Invalidate(TWindowHandle Window, const TRect& Rect) override;
  void UpdateNow(TWindowHandle Window) override;
  std::unique_ptr<TSurface> WindowSurface(TWindowHandle Window) override;
  void CapturePointer(TWindowHandle Window) override;
  void ReleasePointer() override;
  void SetPointerShape(TWindowHandle Window, TPointerShape Shape) override;
  void WatchPointerLeave(TWindowHandle Window, bool Watch) override;
  bool WatchesPointerLeave(TWindowHandle Window) const;
  void ResendPointer(TWindowHandle Window) override;
  TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) override;
  void StopTimer(TTimerId Timer) override;
  TDispatchResult DispatchNext() override;
  void WaitForMessage() override;
  void PostQuit(int ExitCode) override;
  int QuitExitCode() const override { return FQueue.ExitCode(); }
  void PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) override;
  std::uint32_t RegisterWindowMessageA(std::string_view Name) override;
  std::int32_t ShowMessageBox(TWindowHandle Owner, std::string_view Text, std::string_view Caption,
                              std::uint32_t Style) override;

 private:
  struct TWindow {
    TWindowOptions Options;          // Options.Bounds as made; Content and Borders place it now
    TWindowClient* Client = nullptr; // not owned
    TRect Content;                   // the client area on the screen, in device pixels
    TPoint Size;                     // the client area's size in units
    TFrameBorders Borders;           // in device pixels
    TDpiScale Scale;
    std::optional<TRegionOutline> Shape; // in window units; none: the whole window
    bool Visible = false;
    bool Minimized = false; // still visible, but off the screen
    bool Enabled = true;
    bool WatchesLeave = false; // told when the pointer leaves, as Windows tells only then
  };

  TWindow* Find(TWindowHandle Window);
  const TWindow* Find(TWindowHandle Window) const;
  // The window, which must exist.
  TWindow& Get(TWindowHandle Window);
  TRect ClientRect(const TWindow& Window) const;
  TMonitorPlaces Places() const { return TMonitorPlaces(FDisplay.Monitors()); }
  // Where a window of these device borders goes whose outer bounds in units are `Outer`: on the
  // monitor that holds them, or on the one that the window lies on now (device pixels `Now`) as
  // long as they still reach into it, so that a window dragged across the gap or the overlap
  // between two monitors' areas in units moves on with the pointer.
  struct TPlace {
    TRect Content; // device pixels
    TPoint Size;   // units
    TDpiScale Scale;
  };
  TPlace PlaceOf(const TRect& Outer, const TFrameBorders& Borders,
                 const std::optional<TRect>& Now = std::nullopt) const;
  TRect ContentInUnits(const TWindow& Window) const;
  // A window on a monitor of another scale than its own takes that one.
  void FollowMonitor(TWindowHandle Handle, TWindow& Window);
  void ApplyShape(TWindowHandle Handle, const TWindow& Window);
  TRegionHandle AddRegion(TRegionOutline Outline);
  void SendCaptureChanged(TWindowHandle Loser, TWindowHandle Gainer);
  void LoseCapture();
  std::int32_t AnsweredMessageBox(const TAskedMessageBox& Box);

  // TDisplayEvents (EmulatedInput.cpp)
  void PointerMoved(TWindowHandle Window, TPoint Screen, TShiftState Held) override;
  void PointerButton(TWindowHandle Window, TMouseButton Button, TButtonAction Action, TPoint Screen,
                     TShiftState Held) override;
  void PointerLeft(TWindowHandle Window) override;
  void Key(TWindowHandle Window, TKey Key, TButtonAction Action, char32_t Typed,
           TShiftState Held) override;
  void FocusGained(TWindowHandle Window) override;
  void GrabBroken() override;
  void CloseAsked(TWindowHandle Window) override;
  void Exposed(TWindowHandle Window, const TRect& Content) override;
  void Placed(TWindowHandle Window, const TRect& Content) override;
  void FrameChanged(TWindowHandle Window, const TFrameBorders& Borders) override;
  void MinimizedByUser(TWindowHandle Window, bool Minimized) override;
  void MonitorsChanged() override;
  void SessionEnding(TSessionEnd How) override;
  bool TakesInput(TWindowHandle Window) const override;
  bool MessageWaits() override { return FQueue.SomethingWaits(); }
  std::optional<std::uint64_t> NextDue() override { return FQueue.NextDue(); }

  // TQueueWindows
  TWindowClient* ClientOf(TWindowHandle Window) override;
  TPoint ClientPoint(TWindowHandle Window, TPoint Screen) const override;
  std::vector<TWindowHandle> PaintOrder() const override;
  void PaintWindow(TWindowHandle Window, const TRect& Dirty) override;

  TDisplay& FDisplay;
  const TIconResources& FIcons;
  TWindowSystemCalls* FCalls; // not owned; may be none
  std::map<TWindowHandle, TWindow> FWindows;
  std::uintptr_t FLastHandle = 0; // windows and regions share the numbers, as on Windows
  TRegionTable FRegions;
  TRegisteredMessages FRegisteredMessages;
  TWindowHandle FCapture = TWindowHandle::None;
  TPointerAt FPointer; // at the last pointer event
  std::size_t FTimerLimit = 10000;
  TMessageQueue FQueue;
  TMessageBoxAnswers* FAnswers = nullptr; // not owned
  TPictureScaler FPictures;
};
