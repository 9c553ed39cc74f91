#pragma once
// The simulated window system: a desktop of windows in stacking order on a virtual clock.
// Implements: top-level windows with frames (3-pixel borders and a 20-pixel title bar around the
// client area), showing, hiding, stacking with a stays-on-top band, moving; each window's
// client pixels and the texts drawn on them; invalidation with paints that come when nothing
// else waits; periodic timers on the virtual clock (ticks of one timer coalesce like Windows'
// WM_TIMER) with a limit on how many exist; the message queue with posted messages and the
// quit flag; message boxes, recorded and answered by the test; the outside events a test stages
// (a close request, the end of the session, actions at given times); windows of other programs.
// Leaves out: text rasterising (texts are kept as runs beside the pixels), activation and focus,
// and showing raising a window (only BringToFront raises it here).

#include "platform/WindowSystem.h"
#include "platform/sim/SimJournal.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
  TRect Invalid;                     // client coordinates
  std::vector<std::uint32_t> Pixels; // client area, row by row, as 0x00RRGGBB
  std::vector<TSimTextRun> Texts;

  TRect ClientRect() const;    // in client coordinates: 0, 0 and the client size
  TPoint ClientOrigin() const; // where the client area starts, in screen coordinates
  TColor PixelAt(TPoint ClientPoint) const;
};

struct TSimMessageBox {
  TWindowHandle Owner;
  std::string Text;
  std::string Caption;
  std::uint32_t Style;
};

// Thrown when the program waits for a message that nothing could ever bring: a test that
// would otherwise hang. Not an std::exception, so that no error report catches it.
struct TSimStalled {};

class TSimWindowSystem : public TWindowSystem {
 public:
  explicit TSimWindowSystem(TSimJournal& Journal);

  // The machine.
  void SetScreen(const TRect& Screen, const TRect& WorkArea);
  void SetTimerLimit(std::size_t Limit) { FTimerLimit = Limit; }
  std::size_t RunningTimers() const { return FTimers.size(); }

  // The virtual clock, in milliseconds.
  std::uint64_t Now() const { return FNow; }
  // Moves the clock to the next timer or staged action due by `Limit` and lets it happen
  // (timers become due for dispatch; actions run). False when nothing is due by then; the clock
  // then stands at `Limit`.
  bool AdvanceToNextEvent(std::uint64_t Limit);
  void At(std::uint64_t Time, std::function<void()> Action);
  // Runs whenever the program waits with nothing waiting, before the clock moves on.
  void SetOnIdle(std::function<void()> OnIdle) { FOnIdle = std::move(OnIdle); }

  // Outside events.
  void RequestClose(TWindowHandle Window); // as the title bar's close box or Alt+F4
  void EndSession();                       // the user logs off
  TWindowHandle CreateForeignWindow(const TWindowOptions& Options); // another program's

  // What a test can look at.
  const TSimWindow& Window(TWindowHandle Window) const;
  bool Exists(TWindowHandle Window) const { return FWindows.contains(Window); }
  std::vector<TWindowHandle> StackingOrder() const { return FStacking; } // front first
  // The text drawn last over the client point, or "" where none is.
  std::string TextAt(TWindowHandle Window, TPoint ClientPoint) const;
  const std::vector<TSimMessageBox>& MessageBoxes() const { return FMessageBoxes; }
  void SetMessageBoxAnswer(std::function<std::int32_t(const TSimMessageBox&)> Answer);
  bool QuitPosted() const { return FQuitPosted; }

  // TWindowSystem
  TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) override;
  void DestroyTopWindow(TWindowHandle Window) override;
  void SetCaption(TWindowHandle Window, std::string_view Caption) override;
  void Show(TWindowHandle Window) override;
  void Hide(TWindowHandle Window) override;
  bool IsVisible(TWindowHandle Window) const override;
  void BringToFront(TWindowHandle Window) override;
  TRect Bounds(TWindowHandle Window) const override;
  void SetBounds(TWindowHandle Window, const TRect& Bounds) override;
  TRect WorkArea() const override { return FWorkArea; }
  void Invalidate(TWindowHandle Window, const TRect& Rect) override;
  TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) override;
  void StopTimer(TTimerId Timer) override;
  TDispatchResult DispatchNext() override;
  void WaitForMessage() override;
  void PostQuit(int ExitCode) override;
  void PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) override;
  std::int32_t ShowMessageBox(TWindowHandle Owner, std::string_view Text, std::string_view Caption,
                              std::uint32_t Style) override;

 private:
  struct TTimer {
    std::uint32_t Interval;
    std::uint64_t Due;
    bool Signalled = false;
    TTimerClient* Client;
  };
  struct TPosted {
    TWindowHandle Window;
    TWindowMessage Message;
  };

  TSimWindow& Get(TWindowHandle Window);
  TWindowHandle Add(const TWindowOptions& Options, TWindowClient* Client);
  void Raise(TWindowHandle Window);
  bool SomethingWaits() const;
  bool DispatchPaint();
  bool DispatchTimer();

  TSimJournal& FJournal;
  TRect FScreen = TRect::FromSize(0, 0, 1024, 768);
  TRect FWorkArea = TRect::FromSize(0, 0, 1024, 738);
  std::map<TWindowHandle, TSimWindow> FWindows;
  std::vector<TWindowHandle> FStacking; // front first
  std::uintptr_t FLastWindow = 0;

  std::uint64_t FNow = 0;
  std::multimap<std::uint64_t, std::function<void()>> FActions;
  std::function<void()> FOnIdle;
  std::map<TTimerId, TTimer> FTimers;
  std::uintptr_t FLastTimer = 0;
  std::size_t FTimerLimit = 10000; // the per-process limit of Windows

  std::deque<TPosted> FPosted;
  bool FQuitPosted = false;

  std::vector<TSimMessageBox> FMessageBoxes;
  std::function<std::int32_t(const TSimMessageBox&)> FMessageBoxAnswer;
};
