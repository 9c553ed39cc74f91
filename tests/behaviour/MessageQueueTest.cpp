// The message queue shared by the backends that keep their own windows: Windows' order, merged
// pointer moves, coalescing timers, pointer positions made client points when taken, and the
// deadline a backend waits for.

#include "platform/emulation/MessageQueue.h"
#include "platform/emulation/MessageEncoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Windows that write what they get into one log, on a clock the test sets.
class MessageQueueTest : public ::testing::Test, protected TQueueWindows {
 protected:
  // One object stands for a window's client and for a timer's client, so a single log shows how
  // messages and ticks interleave. Each entry begins with the client's name, such as "A move
  // 20,0".
  class TLoggingClient : public TWindowClient, public TTimerClient {
   public:
    TLoggingClient(std::vector<std::string>& Log, std::string Name)
        : FLog(Log), FName(std::move(Name)) {}
    bool RawMessage(TWindowMessage&) override { return false; }
    void Paint(TSurface&, const TRect&) override {}
    void PointerMoved(TPoint At, TShiftState) override { Add("move", At); }
    void PointerButton(TMouseButton, TButtonAction Action, TPoint At, TShiftState) override {
      Add(Action == TButtonAction::Down ? "press" : "release", At);
    }
    void PointerLeft() override { Add("leave"); }
    void CaptureLost() override { Add("capture lost"); }
    bool KeyDown(std::uint16_t, TShiftState Shift) override {
      Add(Shift.Shift ? "shifted key" : "key");
      return true;
    }
    bool KeyChar(char32_t, TShiftState) override { return true; }
    void CloseRequested() override { Add("close"); }
    bool QueryEndSession() override { return true; }
    void EndSession(bool) override {}
    void TimerTick() override { Add("tick"); }

   private:
    // The point is added only when a caller passes one, which is why a leave reads "A leave" with
    // no coordinates.
    void Add(const std::string& What, std::optional<TPoint> At = std::nullopt) {
      FLog.push_back(FName + " " + What +
                     (At ? " " + std::to_string(At->X) + "," + std::to_string(At->Y) : ""));
    }
    std::vector<std::string>& FLog;
    std::string FName;
  };
  struct TFakeWindow {
    TLoggingClient* Client;
    TPoint Origin;
    bool Shown = true;
  };

  // Null for a handle not in the map. The last test relies on this when it erases A while a
  // message to it still waits.
  TWindowClient* ClientOf(TWindowHandle Window) override {
    const auto Found = Windows.find(Window);
    return Found == Windows.end() ? nullptr : Found->second.Client;
  }
  // Unlike ClientOf, this throws for an unknown handle, so the queue may only ask about a window
  // that is still in the map.
  TPoint ClientPoint(TWindowHandle Window, TPoint Screen) const override {
    const TPoint Origin = Windows.at(Window).Origin;
    return {Screen.X - Origin.X, Screen.Y - Origin.Y};
  }
  // The map is sorted by handle, so A (1) comes before B (2). Hidden windows are left out, which
  // holds back their paints.
  std::vector<TWindowHandle> PaintOrder() const override {
    std::vector<TWindowHandle> Order;
    for (const auto& [Handle, Window] : Windows)
      if (Window.Shown)
        Order.push_back(Handle);
    return Order;
  }
  // Paints are logged here and not by the client, whose Paint stays empty, so the entry can show
  // the dirty rectangle.
  void PaintWindow(TWindowHandle Window, const TRect& Dirty) override {
    Log.push_back((Window == A ? "A paint " : "B paint ") + std::to_string(Dirty.Left) + "," +
                  std::to_string(Dirty.Top) + "," + std::to_string(Dirty.Right) + "," +
                  std::to_string(Dirty.Bottom));
  }

  // Takes every message that waits now, writing "quit" for the quit message.
  std::vector<std::string> TakeAll() {
    // Drops what earlier calls logged, such as a paint from UpdateNow, so the result holds this
    // run alone.
    Log.clear();
    // Only Empty ends the loop. Quit does not, because paints and timer ticks may still follow it.
    for (;;) {
      const TDispatchResult Result = Queue.DispatchNext();
      if (Result == TDispatchResult::Empty)
        break;
      if (Result == TDispatchResult::Quit)
        Log.push_back("quit");
    }
    EXPECT_FALSE(Queue.SomethingWaits());
    return Log;
  }
  static TWindowMessage Move() { return PointerMoveMessage({}, {}); }
  static TWindowMessage Press() {
    return PointerButtonMessage(TMouseButton::Left, TButtonAction::Down, {}, {.Left = true});
  }

  static constexpr TWindowHandle A{1}, B{2};
  // The order of these members matters: the clients keep a reference to Log, Windows points to the
  // clients, and Queue calls back into this fixture. Queue is therefore made last and destroyed
  // first.
  std::vector<std::string> Log;
  TLoggingClient ClientA{Log, "A"}, ClientB{Log, "B"};
  std::map<TWindowHandle, TFakeWindow> Windows{{A, {&ClientA, {100, 50}}}, {B, {&ClientB, {0, 0}}}};
  std::uint64_t Now = 0;
  // The clock reads Now at each call, so a test moves time by assigning to it.
  TMessageQueue Queue{*this, [this] { return Now; }};
};

// The calls are made in nearly the reverse of the expected order (timer, paint, quit, then
// messages), so a queue that only kept the order of arrival would fail.
TEST_F(MessageQueueTest, PostedAndInputMessagesComeFirstInOrderThenQuitThenPaintsThenTimers) {
  Queue.StartTimer(100, ClientA);
  Now = 100;
  Queue.Invalidate(A, {0, 0, 10, 10});
  Queue.PostQuit(3);
  Queue.Post(A, CloseMessage());
  Queue.PostPointer(B, Press(), {5, 5});
  // The shift state given to Post must reach KeyDown, which then logs "shifted key" instead of
  // "key".
  Queue.Post(B, KeyDownMessage('Q', false), {.Shift = true});
  EXPECT_TRUE(Queue.SomethingWaits());
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"A close", "B press 5,5", "B shifted key", "quit",
                                                 "A paint 0,0,10,10", "A tick"}));
  EXPECT_EQ(Queue.ExitCode(), 3);
}

// A's client area starts at 100,50, so screen X 120 is logged as 20. The moves to 110 and 140
// vanish, each replaced by the next one.
TEST_F(MessageQueueTest, PointerMovesNotYetTakenMergeIntoTheLatestToTheSameWindow) {
  for (const std::int32_t X : {110, 120})
    Queue.PostPointer(A, Move(), {X, 50});
  Queue.PostPointer(A, Press(), {130, 50});
  for (const std::int32_t X : {140, 150})
    Queue.PostPointer(A, Move(), {X, 50});
  Queue.PostPointer(B, Move(), {60, 0});
  // This does not merge with the move to 150, because B's move was posted in between: both 50,0
  // and 70,0 are expected.
  Queue.PostPointer(A, Move(), {170, 50});
  // A leave also separates moves. Merging across it would put the pointer at 80 before it left, or
  // lose its return.
  Queue.Post(A, PointerLeaveMessage());
  Queue.PostPointer(A, Move(), {180, 50});
  EXPECT_EQ(TakeAll(),
            (std::vector<std::string>{"A move 20,0", "A press 30,0", "A move 50,0", "B move 60,0",
                                      "A move 70,0", "A leave", "A move 80,0"}));
}

TEST_F(MessageQueueTest, PointerPositionsBecomeClientPointsWhereTheWindowIsWhenTaken) {
  Queue.PostPointer(A, Press(), {130, 70});
  Queue.PostPointer(A, Move(), {90, 40}); // captured, left of and above the window
  // The window moves after both messages were posted. The press at 130,70 gives 10,10 from the new
  // origin; the old one would have given 30,20.
  Windows.at(A).Origin = {120, 60};
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"A press 10,10", "A move -30,-20"}));
}

TEST_F(MessageQueueTest, ATimerThatFellBehindTicksOnceAndKeepsItsPeriod) {
  EXPECT_EQ(Queue.NextDue(), std::nullopt);
  const TTimerId Slow = Queue.StartTimer(100, ClientA);
  EXPECT_EQ(Queue.NextDue(), 100u); // one full period after the start
  Now = 99;
  EXPECT_FALSE(Queue.SomethingWaits());
  Now = 350; // three periods and a half went by unseen
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"A tick"}));
  // The tick taken at 350 leaves the timer on its multiples of 100, so the next is due at 400 and
  // not at 450.
  EXPECT_EQ(Queue.NextDue(), 400u);
  // Started at 350 with a period of 30, hence due at 380.
  const TTimerId Fast = Queue.StartTimer(30, ClientB);
  EXPECT_EQ(Queue.NextDue(), 380u); // the earlier of the two
  // Both are due now. B's deadline of 380 passed first, yet A ticks first because its timer was
  // started first.
  Now = 400;
  EXPECT_EQ(TakeAll(), (std::vector<std::string>{"A tick", "B tick"})); // in the order started
  Queue.StopTimer(Fast);
  EXPECT_EQ(Queue.NextDue(), 500u);
  Queue.StopTimer(Slow);
  EXPECT_EQ(Queue.NextDue(), std::nullopt);
  EXPECT_EQ(Queue.Timers(), 0u);
}

TEST_F(MessageQueueTest, PaintsWaitForTheWindowToShowAndGoneWindowsLoseEverything) {
  Windows.at(A).Shown = false;
  Queue.Invalidate(A, {0, 0, 5, 5});
  Queue.UpdateNow(A);
  EXPECT_FALSE(Queue.SomethingWaits()); // a hidden window keeps its marks for later
  EXPECT_TRUE(Log.empty());
  // Joined with the earlier mark 0,0,5,5, this gives the bounding rectangle 0,0,20,30.
  Queue.Invalidate(A, {10, 10, 20, 30});
  Windows.at(A).Shown = true;
  Queue.UpdateNow(A); // everything marked meanwhile, in one paint
  EXPECT_EQ(Log, (std::vector<std::string>{"A paint 0,0,20,30"}));
  Queue.Invalidate(B, {0, 0, 1, 1});
  Queue.Post(B, CloseMessage());
  Queue.Post(A, CloseMessage());
  // Takes away both B's paint mark and its posted close; neither may show up in the log below.
  Queue.Forget(B);
  Windows.erase(A); // a window whose client is gone: its messages are dropped when taken
  EXPECT_TRUE(Queue.SomethingWaits());
  EXPECT_EQ(TakeAll(), std::vector<std::string>{});
}

} // namespace
