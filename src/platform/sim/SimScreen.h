#pragma once
// The simulated machine's screen under the emulated window system: a desktop of windows in
// stacking order, a pointer, a keyboard and a virtual clock, in the display's plain terms
// (emulation/Display.h).
// Implements: windows with frames (the borders and title bars of the classic look at 96 pixels per
// inch: a dialog frame of 3 pixels, a sizeable one of 4, a title bar of 19 and a tool window's of
// 16, its line beneath included; scaled to the primary monitor's dots per inch), showing in front
// of the window's stacking band (the stays-on-top windows before the others, an owned window in
// front of its owner), hiding, minimising off the screen, moving; shapes that clip what shows and
// what takes the pointer; each window's content pixels and the texts drawn on them; exposures of
// what a window that moves, goes or changes its shape uncovers; a pointer with three buttons,
// Shift, Ctrl and Alt held with it, delivered to the window under it or to the one holding the
// grab, the window under it told when the pointer leaves it (not while grabbed), and the pointer
// shape each window asks for; keys typed with a US layout, delivered to the window with the focus
// (the last one activated, then, when it goes, its owner or the frontmost window that takes input);
// the virtual clock with actions staged at given times and an idle step before it moves on; the
// outside events a test stages (a close asked, a window minimised by the user, the end of the
// session that ends or is stopped, the grab taken away); windows of other programs, which count the
// pointer presses they get; the user answering message boxes (TMessageBoxAnswers), recorded, when
// the box's loop goes idle. Monitors: the primary one (the screen that SetScreen gives) and any
// added beside it, each with its dots per inch, which a test may change; the window system hears of
// each change. Text is measured at a fixed width per character. Leaves out: text rasterising (texts
// are kept as runs beside the pixels), activation as its own state (the keyboard focus stands for
// it), message boxes as windows on the screen, and frames scaled with a monitor other than the
// primary one.

#include "platform/emulation/Display.h"
#include "platform/emulation/EmulatedWindowSystem.h"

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
  TWindowOptions Options; // Options.Bounds are the outer bounds and follow the window's moves
  bool Ours = true;       // false for another program's window
  TFrameBorders Borders;
  bool Visible = false;
  bool Minimized = false;            // still visible, but off the screen
  std::optional<TRegionMask> Region; // window coordinates; none: the whole window
  std::vector<std::uint32_t> Pixels; // client area, row by row, as 0x00RRGGBB
  std::vector<TSimTextRun> Texts;
  TPointerShape PointerShape = TPointerShape::Arrow;
  int PressesReceived = 0; // pointer presses that reached the window and that it took

  TRect ClientRect() const;    // in client coordinates: 0, 0 and the client size
  TPoint ClientOrigin() const; // where the client area starts, in screen coordinates
  TColor PixelAt(TPoint ClientPoint) const;
  bool OnScreen() const { return Visible && !Minimized; }
  // Whether a screen point lies on the window's shape.
  bool Covers(TPoint ScreenPoint) const;
};

using TSimMessageBox = TAskedMessageBox;

// How a staged log-off goes: it ends the session, or after the program's yes another program
// says no, or the user cancels it.
enum class TLogOff { Ends, RefusedByAnotherProgram, CancelledByUser };

// Thrown when the program waits for input that nothing could ever bring: a test that would
// otherwise hang. Not an std::exception, so that no error report catches it.
struct TSimStalled {};

class TSimScreen : public TDisplay, public TMessageBoxAnswers {
 public:
  // The primary monitor and its work area.
  void SetScreen(const TRect& Screen, const TRect& WorkArea);
  // The primary monitor's dots per inch, 96 unless set.
  void SetDpi(std::int32_t Dpi) { SetMonitorDpi(0, Dpi); }
  // Another monitor, numbered from 1 in the order added.
  void AddMonitor(const TRect& Area, std::int32_t Dpi);
  void SetMonitorDpi(std::size_t Monitor, std::int32_t Dpi);

  // The virtual clock, in milliseconds.
  std::uint64_t Now() const { return FNow; }
  // Moves the clock to the next timer or staged action due by `Limit` and lets it happen
  // (timers become due for dispatch; actions run). False when nothing is due by then; the clock
  // then stands at `Limit`.
  bool AdvanceToNextEvent(std::uint64_t Limit);
  void At(std::uint64_t Time, std::function<void()> Action);
  // Runs whenever the program waits with nothing waiting, before the clock moves on.
  void SetOnIdle(std::function<void()> OnIdle) { FOnIdle = std::move(OnIdle); }

  // The pointer, in screen coordinates.
  void MovePointer(TPoint ScreenPoint);
  void PressButton(TMouseButton Button);
  void ReleaseButton(TMouseButton Button);
  void Click(TPoint ScreenPoint, TMouseButton Button = TMouseButton::Left);
  // Shift, Ctrl and Alt held down from now on, until held anew: the pointer's events carry them,
  // and key strokes beside their own modifiers.
  void HoldKeys(TShiftState Keys);
  void TakeCaptureAway(); // as another program would, or the system on Alt+Tab

  // The keyboard: a key pressed and released, with the modifiers held meanwhile.
  void PressKey(TKey Key, TShiftState Modifiers = {});
  TWindowHandle FocusWindow() const { return FFocus; }

  // Outside events.
  void RequestClose(TWindowHandle Window);   // as the title bar's close box or Alt+F4
  void MinimizeByUser(TWindowHandle Window); // as the title bar's minimise box
  // The user logs off: each window is asked whether the session may end and then told whether
  // it does (only if every answer was yes and nothing else stops it).
  void EndSession(TLogOff How = TLogOff::Ends);
  TWindowHandle CreateForeignWindow(const TWindowOptions& Options); // another program's, shown
  void CloseForeignWindow(TWindowHandle Window) { DestroyWindow(Window); }

  // What a test can look at.
  const TSimWindow& Window(TWindowHandle Window) const;
  bool Exists(TWindowHandle Window) const { return FWindows.contains(Window); }
  std::vector<TWindowHandle> StackingOrder() const { return FStacking; } // front first
  // The window whose shape is frontmost at the point, or None for the desktop.
  TWindowHandle WindowAt(TPoint ScreenPoint) const;
  // The text drawn last over the client point, or "" where none is.
  std::string TextAt(TWindowHandle Window, TPoint ClientPoint) const;
  const std::vector<TSimMessageBox>& MessageBoxes() const { return FMessageBoxes; }
  // Answers a message box each time its loop goes idle: a button id, or 0 to leave it open
  // while the clock moves on. Without an answer, a box is answered OK when it first goes idle.
  void SetMessageBoxAnswer(std::function<std::int32_t(const TSimMessageBox&)> Answer);

 private:
  TSimWindow& Get(TWindowHandle Window);
  void Add(TWindowHandle Handle, const TWindowOptions& Options, bool Ours);
  TFrameBorders ScaledBorders(TWindowFrame Frame, TWindowRole Role) const;
  void Raise(TWindowHandle Window);
  bool OnTopBand(TWindowHandle Window) const;
  // Tells the windows behind `Window` what of them lay under `Area` (screen pixels).
  void Uncover(TWindowHandle Window, const TRect& Area);
  void PassFocusOn(TWindowHandle Leaving);
  bool TakesInput(TWindowHandle Window) const;
  TWindowHandle PointerTarget() const;
  void Button(TMouseButton Button, TButtonAction Action);

  // TDisplay
  void Attach(TDisplayEvents& Events) override { FEvents = &Events; }
  void CreateWindow(TWindowHandle Window, const TWindowTraits& Traits) override;
  void DestroyWindow(TWindowHandle Window) override;
  void SetWindowCaption(TWindowHandle Window, std::string_view Caption) override;
  void ShowWindow(TWindowHandle Window) override;
  void HideWindow(TWindowHandle Window) override;
  void MinimizeWindow(TWindowHandle Window) override;
  void RestoreWindow(TWindowHandle Window) override;
  void RaiseWindow(TWindowHandle Window) override { Raise(Window); }
  void Activate(TWindowHandle Window) override { FFocus = Window; }
  void PassFocus(TWindowHandle From, TWindowHandle To) override;
  TMoveOutcome MoveWindow(TWindowHandle Window, const TRect& Content) override;
  void SetShape(TWindowHandle Window, const std::optional<TRegionMask>& Shape) override;
  void SetCursor(TWindowHandle Window, TPointerShape Shape) override;
  TFrameBorders FrameBorders(const TWindowTraits& Traits) override;
  std::vector<TMonitor> Monitors() const override { return FMonitors; }
  TRect DesktopArea() const override { return FWorkArea; }
  std::vector<TWindowHandle> FrontToBack() const override { return FStacking; }
  std::unique_ptr<TDisplayCanvas> BeginPaint(TWindowHandle Window, const TRect& Dirty) override;
  void EndPaint(TWindowHandle, const TRect&) override {}
  std::unique_ptr<TDisplayCanvas> LiveCanvas(TWindowHandle Window) override;
  TPoint TextSize(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                  std::int32_t WrapWidth) override;
  void GrabPointer(TWindowHandle Window) override { FGrab = Window; }
  void UngrabPointer() override { FGrab = TWindowHandle::None; }
  std::optional<TPointerAt> PointerOver(TWindowHandle Window) override;
  std::uint64_t NowMs() const override { return FNow; }
  void Wait() override;
  void Poll() override {}

  // TMessageBoxAnswers
  void Asked(const TAskedMessageBox& Box) override { FMessageBoxes.push_back(Box); }
  std::optional<std::int32_t> AnswerWhenIdle(const TAskedMessageBox& Box) override;

  TDisplayEvents* FEvents = nullptr; // the window system's, set once
  std::vector<TMonitor> FMonitors{{TRect::FromSize(0, 0, 1024, 768), 96}}; // the primary first
  TRect FWorkArea = TRect::FromSize(0, 0, 1024, 738);
  std::map<TWindowHandle, TSimWindow> FWindows;
  std::vector<TWindowHandle> FStacking; // front first
  std::uintptr_t FLastForeign = 0;

  TPoint FPointer;
  TShiftState FHeld; // the keys and buttons held down
  TWindowHandle FGrab = TWindowHandle::None;
  TWindowHandle FUnderPointer = TWindowHandle::None; // the last window that saw the pointer
  TWindowHandle FFocus = TWindowHandle::None;

  std::uint64_t FNow = 0;
  std::multimap<std::uint64_t, std::function<void()>> FActions;
  std::function<void()> FOnIdle;

  std::vector<TSimMessageBox> FMessageBoxes;
  std::function<std::int32_t(const TSimMessageBox&)> FMessageBoxAnswer;
};
