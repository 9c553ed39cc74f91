/*
 * Holds what waits for the windows (posted messages, a quit request, marked rectangles and timers)
 * and hands it out one item for each DispatchNext call. Handlers run inside that call and may
 * post, invalidate, stop timers or destroy windows, so an item is taken out or cleared before its
 * handler runs. Timers have no thread of their own: they move on only when SignalDueTimers reads
 * the clock, which NextDue, SomethingWaits and DispatchTimer do first.
 */
#include "platform/emulation/MessageQueue.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"

#include <algorithm>
#include <utility>

TMessageQueue::TMessageQueue(TQueueWindows& Windows, TClock Clock)
    : FWindows(Windows), FClock(std::move(Clock)) {}

void TMessageQueue::Post(TWindowHandle Receiver, const TWindowMessage& Message,
                         TShiftState Modifiers) {
  FPosted.push_back({Receiver, Message, std::nullopt, Modifiers});
}

// Only the last entry is compared, so the order around other messages is kept: a move, a press and
// a move stay three entries.
void TMessageQueue::PostPointer(TWindowHandle Window, const TWindowMessage& Message,
                                TPoint Screen) {
  // Like Windows, moves not yet taken merge into the latest one.
  if (Message.Msg == WinValues::WmMouseMove && !FPosted.empty() &&
      FPosted.back().Window == Window && FPosted.back().Message.Msg == WinValues::WmMouseMove)
    FPosted.pop_back();
  FPosted.push_back({Window, Message, Screen, {}});
}

// A second request before the first is taken does not add another quit; it only replaces the exit
// code.
void TMessageQueue::PostQuit(int ExitCode) {
  FQuitPosted = true;
  FExitCode = ExitCode;
}

void TMessageQueue::Invalidate(TWindowHandle Window, const TRect& Rect) {
  if (Rect.IsEmpty())
    return;
  // A new entry starts as an empty rectangle, and later marks grow it to one rectangle around them
  // all. Empty marks are turned away above, so an entry means there is something to paint.
  TRect& Marked = FInvalid[Window];
  Marked = Marked.Union(Rect);
}

void TMessageQueue::Validate(TWindowHandle Window) {
  FInvalid.erase(Window);
}

void TMessageQueue::UpdateNow(TWindowHandle Window) {
  const auto Marked = FInvalid.find(Window);
  if (Marked == FInvalid.end())
    return;
  const std::vector<TWindowHandle> Paintable = FWindows.PaintOrder();
  // A window that cannot be painted now keeps its mark for later.
  if (std::find(Paintable.begin(), Paintable.end(), Window) == Paintable.end())
    return;
  const TRect Dirty = Marked->second;
  // The mark goes before the painting, so that pixels marked while painting stay marked for the
  // next paint.
  FInvalid.erase(Marked);
  FWindows.PaintWindow(Window, Dirty);
}

void TMessageQueue::Forget(TWindowHandle Window) {
  std::erase_if(FPosted, [Window](const TPosted& Posted) { return Posted.Window == Window; });
  FInvalid.erase(Window);
}

TTimerId TMessageQueue::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  // Counting up first makes the first id 1, and a stopped timer's id is not handed out again.
  const auto Id = static_cast<TTimerId>(++FLastTimer);
  FTimers.emplace(Id, TTimer{IntervalMs, FClock() + IntervalMs, false, &Client});
  return Id;
}

void TMessageQueue::StopTimer(TTimerId Timer) {
  FTimers.erase(Timer);
}

void TMessageQueue::SignalDueTimers() {
  const std::uint64_t Now = FClock();
  for (auto& [Id, Timer] : FTimers) {
    if (Timer.Due > Now)
      continue;
    // The flag holds one tick however many periods passed, and stays set until DispatchTimer takes
    // it.
    Timer.Signalled = true;
    // Missed periods are not made up: the next tick is the next one of the period from now.
    const std::uint64_t Period = std::max<std::uint64_t>(Timer.Interval, 1);
    // With a period of 100, due at 1000 and seen at 1250, the next due time is 1000 + 200 + 100 =
    // 1300. The minimum period of 1 prevents a division by zero and makes the due time move past
    // now.
    Timer.Due += (Now - Timer.Due) / Period * Period + Period;
  }
}

std::optional<std::uint64_t> TMessageQueue::NextDue() {
  // Signalling first leaves every due time in the future. A tick already signalled does not show
  // in the result; SomethingWaits tells of it.
  SignalDueTimers();
  std::optional<std::uint64_t> Next;
  for (const auto& [Id, Timer] : FTimers)
    Next = std::min(Next.value_or(Timer.Due), Timer.Due);
  return Next;
}

bool TMessageQueue::SomethingWaits() {
  if (!FPosted.empty() || FQuitPosted)
    return true;
  // Marks on windows that cannot be painted do not count, since DispatchPaint would pass them over
  // too.
  if (!FInvalid.empty())
    for (const TWindowHandle Window : FWindows.PaintOrder())
      if (FInvalid.contains(Window))
        return true;
  SignalDueTimers();
  return std::any_of(FTimers.begin(), FTimers.end(),
                     [](const auto& Entry) { return Entry.second.Signalled; });
}

// Windows' order: posted and input messages, then the quit message, then paints, then timers.
TDispatchResult TMessageQueue::DispatchNext() {
  if (DispatchPosted())
    return TDispatchResult::Dispatched;
  if (FQuitPosted) {
    // The request is used up, but FExitCode stays for the caller to read.
    FQuitPosted = false;
    return TDispatchResult::Quit;
  }
  if (DispatchPaint() || DispatchTimer())
    return TDispatchResult::Dispatched;
  return TDispatchResult::Empty;
}

bool TMessageQueue::DispatchPosted() {
  if (FPosted.empty())
    return false;
  // Copied and removed before delivery, since the handler may change the line or dispatch further
  // messages itself.
  TPosted Posted = FPosted.front();
  FPosted.pop_front();
  TWindowClient* Client = FWindows.ClientOf(Posted.Window);
  // A dropped message still counts as dispatched, so the caller goes on to the next one.
  if (Client == nullptr)
    return true;
  if (Posted.Screen)
    Posted.Message.LParam = PackPoint(FWindows.ClientPoint(Posted.Window, *Posted.Screen));
  DeliverMessage(*Client, Posted.Message, Posted.Modifiers);
  return true;
}

bool TMessageQueue::DispatchPaint() {
  if (FInvalid.empty())
    return false;
  for (const TWindowHandle Window : FWindows.PaintOrder()) {
    const auto Marked = FInvalid.find(Window);
    if (Marked == FInvalid.end())
      continue;
    const TRect Dirty = Marked->second;
    FInvalid.erase(Marked);
    FWindows.PaintWindow(Window, Dirty);
    // One window for each call, so messages posted by its painting go before the next paint.
    return true;
  }
  return false;
}

bool TMessageQueue::DispatchTimer() {
  SignalDueTimers();
  for (auto& [Id, Timer] : FTimers) {
    if (!Timer.Signalled)
      continue;
    Timer.Signalled = false;
    Timer.Client->TimerTick(); // may stop or start timers
    // Leaves the loop at once, because the tick may have erased the very entry the loop stands on.
    return true;
  }
  return false;
}
