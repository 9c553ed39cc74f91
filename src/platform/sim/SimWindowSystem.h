#pragma once
// The simulated window system: a desktop of windows in stacking order on a virtual clock.
// Implements: top-level windows with frames (caption and borders by the kind of frame, from the
// system metrics that Windows gives: a dialog frame, a sizeable one, and the small caption of a
// tool window), showing (which activates: the window comes to the front of its stacking band
// and takes the keyboard), hiding, stacking with a stays-on-top
// band, moving (the top-left corner held within -32768..32767 and the size within 32767, as
// Windows holds them; a window is made where it is asked, as Windows makes it); window regions
// that clip what shows and what takes the pointer; each window's client pixels and the texts
// drawn on them; invalidation with paints that come when nothing else waits, and repaints of
// what a moved or hidden window uncovers; a pointer with three buttons, moves, leaving and
// capture, the Shift and Ctrl keys held with it, and the pointer shape each window asks for;
// the shared message queue (MessageQueue.h) on the virtual clock, with its timers limited in
// number as Windows limits them; message boxes that run a nested loop with their owner
// disabled, recorded and answered by the test when the loop goes idle; the
// outside events a test stages (a close request, the end of the session that ends or is
// refused or cancelled, actions at given times, the capture taken away); windows of other
// programs, which count the pointer presses they get.
// Icons are known by their resource names only.
// Keyboard input goes to the window last activated; disabled windows take no input (a close
// request neither); a window with an owner stays in front of it. System controls are drawn in a
// plain classic look, and text is measured at a fixed width per character.
// Leaves out: text rasterising (texts are kept as runs beside the pixels), activation as its own
// state (the keyboard focus stands for it), message boxes as windows on the screen (they take
// no keys or pixels), and region modes but union.

#include "platform/WindowSystem.h"
#include "platform/emulation/CallJournal.h"
#include "platform/emulation/MessageQueue.h"
#include "platform/emulation/RegionMask.h"
#include "platform/emulation/RegionTable.h"
#include "platform/emulation/RegisteredMessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TSimTextRun {
  TRect Bounds; // client coordinates
  std::string Text;
  TFontSpec Font;
  TTextLayout Layout;
};

struct TSimWindow {
  TWindowOptions Options;          // Options.Bounds follows the window's moves
  TWindowClient* Client = nullptr; // none for another program's window
  bool Visible = false;
  bool Minimized = false; // still visible, but off the screen
  bool Enabled = true;
  std::optional<TRegionMask> Region; // window coordinates; none: the whole window
  std::vector<std::uint32_t> Pixels; // client area, row by row, as 0x00RRGGBB
  std::vector<TSimTextRun> Texts;
  TPointerShape PointerShape = TPointerShape::Arrow;
  int PressesReceived = 0; // pointer presses that reached the window

  TRect ClientRect() const;    // in client coordinates: 0, 0 and the client size
  TPoint ClientOrigin() const; // where the client area starts, in screen coordinates
  TColor PixelAt(TPoint ClientPoint) const;
  bool OnScreen() const { return Visible && !Minimized; }
  // Whether a screen point lies on the window's shape.
  bool Covers(TPoint ScreenPoint) const;
};

struct TSimMessageBox {
  TWindowHandle Owner;
  std::string Text;
  std::string Caption;
  std::uint32_t Style;
};

// How a staged log-off goes: it ends the session, or after the program's yes another program
// says no, or the user cancels it.
enum class TLogOff { Ends, RefusedByAnotherProgram, CancelledByUser };

// Thrown when the program waits for a message that nothing could ever bring: a test that
// would otherwise hang. Not an std::exception, so that no error report catches it.
struct TSimStalled {};

class TSimWindowSystem : public TWindowSystem, private TQueueWindows {
 public:
  explicit TSimWindowSystem(TCallJournal& Journal);

  // The machine.
  void SetScreen(const TRect& Screen, const TRect& WorkArea);
  void SetTimerLimit(std::size_t Limit) { FTimerLimit = Limit; }
  std::size_t RunningTimers() const { return FQueue.Timers(); }

  // The virtual clock, in milliseconds.
  std::uint64_t Now() const { return FNow; }
  // Moves the clock to the next timer or staged action due by `Limit` and lets it happen
  // (timers become due for dispatch; actions run). False when nothing is due by then; the clock
  // then stands at `Limit`.
  bool AdvanceToNextEvent(std::uint64_t Limit);
  void At(std::uint64_t Time, std::function<void()> Action);
  // Runs whenever the program waits with nothing waiting, before the clock moves on.
  void SetOnIdle(std::function<void()> OnIdle) { FOnIdle = std::move(OnIdle); }

  // The pointer, in screen coordinates. Its messages are posted to the window under it, or to
  // the window holding the capture.
  void MovePointer(TPoint ScreenPoint);
  void PressButton(TMouseButton Button);
  void ReleaseButton(TMouseButton Button);
  void Click(TPoint ScreenPoint, TMouseButton Button = TMouseButton::Left);
  // Shift, Ctrl and Alt held down from now on, until held anew: pointer messages carry Shift
  // and Ctrl, and key strokes all three beside their own modifiers.
  void HoldKeys(TShiftState Keys);
  TWindowHandle CaptureWindow() const { return FCapture; }
  void TakeCaptureAway(); // as another program would, or the system on Alt+Tab

  // The keyboard: a key pressed and released, with the modifiers held meanwhile, goes to the
  // window with the keyboard focus (the last one activated, until it is hidden).
  void PressKey(std::uint16_t Key, TShiftState Modifiers = {});
  TWindowHandle FocusWindow() const { return FFocus; }

  // Outside events.
  // As the title bar's close box or Alt+F4 would: a disabled window's close does nothing.
  void RequestClose(TWindowHandle Window);
  // The user logs off: each window is asked whether the session may end and then told whether
  // it does (only if every answer was yes and nothing else stops it).
  void EndSession(TLogOff How = TLogOff::Ends);
  TWindowHandle CreateForeignWindow(const TWindowOptions& Options); // another program's
  // Sends a registered message to every top-level window, as Windows' shell broadcasts
  // "TaskbarCreated"; the message is registered by this if it was not yet.
  void Broadcast(std::string_view RegisteredName);

  // What a test can look at.
  const TSimWindow& Window(TWindowHandle Window) const;
  bool Exists(TWindowHandle Window) const { return FWindows.contains(Window); }
  std::vector<TWindowHandle> StackingOrder() const { return FStacking; } // front first
  // The window whose shape is frontmost at the point, or None for the desktop.
  TWindowHandle WindowAt(TPoint ScreenPoint) const;
  // The text drawn last over the client point, or "" where none is.
  std::string TextAt(TWindowHandle Window, TPoint ClientPoint) const;
  std::size_t RegionsAlive() const { return FRegions.Size(); }
  // The resource name of an icon that the program loaded, or "none".
  std::string IconName(TIconHandle Icon) const;
  const std::vector<TSimMessageBox>& MessageBoxes() const { return FMessageBoxes; }
  // Answers a message box each time its loop goes idle: a button id, or 0 to leave it open
  // while the clock moves on. Without an answer, a box is answered OK when it first goes idle.
  void SetMessageBoxAnswer(std::function<std::int32_t(const TSimMessageBox&)> Answer);

  // TWindowSystem
  TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) override;
  void DestroyTopWindow(TWindowHandle Window) override;
  void SetCaption(TWindowHandle Window, std::string_view Caption) override;
  void Show(TWindowHandle Window) override;
  void Hide(TWindowHandle Window) override;
  bool IsVisible(TWindowHandle Window) const override;
  void Minimize(TWindowHandle Window) override;
  bool IsMinimized(TWindowHandle Window) const override { return this->Window(Window).Minimized; }
  void BringToFront(TWindowHandle Window) override;
  TRect Bounds(TWindowHandle Window) const override;
  void SetBounds(TWindowHandle Window, const TRect& Wish) override;
  TRect WorkArea() const override { return FWorkArea; }
  TRect ScreenRect() const override { return FScreen; }
  TColor SystemColor(TSystemColor Part) const override;
  TPoint MeasureText(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                     std::int32_t WrapWidth) override;
  void SetEnabled(TWindowHandle Window, bool Enabled) override;
  bool IsEnabled(TWindowHandle Window) const override { return this->Window(Window).Enabled; }
  TWindowStacking Stacking(TWindowHandle Window) const override {
    return this->Window(Window).Options.Stacking;
  }
  TRect BoundsForClient(const TWindowOptions& Options, const TRect& Client) const override;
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
  TSimWindow& Get(TWindowHandle Window);
  TWindowHandle Add(const TWindowOptions& Options, TWindowClient* Client);
  void Raise(TWindowHandle Window);
  // Marks for repainting what of the windows behind `Window` lay under `Area` (screen pixels).
  void Uncover(TWindowHandle Window, const TRect& Area);
  void PostPointer(const TWindowMessage& Message);
  void SendCaptureChanged(TWindowHandle Loser);
  bool OnTopBand(TWindowHandle Window) const;
  void PassFocusOn(TWindowHandle Leaving);

  // TQueueWindows
  TWindowClient* ClientOf(TWindowHandle Window) override;
  TPoint ClientOrigin(TWindowHandle Window) const override;
  std::vector<TWindowHandle> PaintOrder() const override;
  void PaintWindow(TWindowHandle Window, const TRect& Dirty) override;

  TCallJournal& FJournal;
  TRect FScreen = TRect::FromSize(0, 0, 1024, 768);
  TRect FWorkArea = TRect::FromSize(0, 0, 1024, 738);
  std::map<TWindowHandle, TSimWindow> FWindows;
  std::vector<TWindowHandle> FStacking; // front first
  std::uintptr_t FLastHandle = 0;       // windows and regions share the numbers, as in Windows
  TRegionTable FRegions;
  std::vector<std::string> FIcons; // by handle, from 1
  TRegisteredMessages FRegisteredMessages;

  TPoint FPointer;
  TShiftState FHeld; // the keys and buttons held down
  TWindowHandle FCapture = TWindowHandle::None;
  TWindowHandle FUnderPointer = TWindowHandle::None; // the last window that saw the pointer
  TWindowHandle FFocus = TWindowHandle::None;

  std::uint64_t FNow = 0;
  std::multimap<std::uint64_t, std::function<void()>> FActions;
  std::function<void()> FOnIdle;
  std::size_t FTimerLimit = 10000; // the per-process limit of Windows
  TMessageQueue FQueue{*this, [this] { return FNow; }};

  std::vector<TSimMessageBox> FMessageBoxes;
  std::function<std::int32_t(const TSimMessageBox&)> FMessageBoxAnswer;
};
