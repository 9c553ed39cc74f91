#pragma once
// The message queue of the emulated window system, in Windows' order.
// Implements: messages posted and input in one line, taken in order; the quit message, taken
// once the line is empty; paints of the windows with marked pixels once nothing else waits;
// periodic timers whose ticks come last and coalesce (a timer that fell behind ticks once,
// then keeps its period); pointer moves not yet taken merging into the latest; pointer
// positions posted in screen coordinates and turned into the client's only when the message is
// taken, so a window that moved meanwhile still gets them right; the time when the next timer
// is due, for the display's wait. The clock is the display's: virtual in the simulation,
// monotonic on a real system.
// Leaves out: waiting (the display waits for its own input until the deadline), sent messages
// (the window system delivers those at once), and the painting itself.

#include "platform/WindowSystem.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// What the queue asks of the window system's windows.
class TQueueWindows {
 public:
  virtual ~TQueueWindows() = default;
  // The window's client, or null when the window is gone or has none: its messages are dropped.
  virtual TWindowClient* ClientOf(TWindowHandle Window) = 0;
  // The client point of the window, now, that lies at the screen point.
  virtual TPoint ClientPoint(TWindowHandle Window, TPoint Screen) const = 0;
  // The windows that can be painted now (shown, with a client), in the order their paints go.
  virtual std::vector<TWindowHandle> PaintOrder() const = 0;
  // Paints `Dirty`, in client coordinates.
  virtual void PaintWindow(TWindowHandle Window, const TRect& Dirty) = 0;
};

class TMessageQueue {
 public:
  // Milliseconds on the backend's clock.
  using TClock = std::function<std::uint64_t()>;

  TMessageQueue(TQueueWindows& Windows, TClock Clock);

  // `Modifiers` are Shift and Ctrl as they were when the message happened, for key messages.
  // (Not named `Window`: with a default argument here, that would shadow X's type of that name
  // in the Linux backend.)
  void Post(TWindowHandle Receiver, const TWindowMessage& Message, TShiftState Modifiers = {});
  // A pointer message that happened at `Screen`; its lParam is set when it is taken.
  void PostPointer(TWindowHandle Window, const TWindowMessage& Message, TPoint Screen);
  void PostQuit(int ExitCode);
  int ExitCode() const { return FExitCode; }

  // Marks client pixels of the window for its next paint.
  void Invalidate(TWindowHandle Window, const TRect& Rect);
  // Forgets what is marked, as when the whole window is marked anew.
  void Validate(TWindowHandle Window);
  // Paints what is marked now, if the window can be painted.
  void UpdateNow(TWindowHandle Window);
  // The window is gone: its messages and marks go too.
  void Forget(TWindowHandle Window);

  // The first tick comes one full period after the start.
  TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client);
  void StopTimer(TTimerId Timer);
  std::size_t Timers() const { return FTimers.size(); }
  // When the next timer is due, on the clock; none without timers. A backend waits until then.
  std::optional<std::uint64_t> NextDue();

  // Whether DispatchNext would find something.
  bool SomethingWaits();
  TDispatchResult DispatchNext();

 private:
  struct TPosted {
    TWindowHandle Window;
    TWindowMessage Message;
    std::optional<TPoint> Screen;
    TShiftState Modifiers;
  };
  struct TTimer {
    std::uint32_t Interval;
    std::uint64_t Due;
    bool Signalled;
    TTimerClient* Client;
  };

  void SignalDueTimers();
  bool DispatchPosted();
  bool DispatchPaint();
  bool DispatchTimer();

  TQueueWindows& FWindows;
  TClock FClock;
  std::deque<TPosted> FPosted;
  bool FQuitPosted = false;
  int FExitCode = 0;
  std::map<TWindowHandle, TRect> FInvalid; // client coordinates; none empty
  std::map<TTimerId, TTimer> FTimers;
  std::uintptr_t FLastTimer = 0;
};
