// The emulated window system's input: what the display tells, as Windows' messages, and the
// pointer capture.

#include "platform/MessageDecoder.h"
#include "platform/emulation/EmulatedWindowSystem.h"
#include "platform/emulation/MessageEncoder.h"
#include "platform/emulation/VirtualKeys.h"

#include <utility>

bool TEmulatedWindowSystem::TakesInput(TWindowHandle Window) const {
  const TWindow* Found = Find(Window);
  return Found != nullptr && Found->Enabled;
}

// --- the pointer ---

// The messages' points are set when they are taken, against the window's place then.
void TEmulatedWindowSystem::PointerMoved(TWindowHandle Window, TPoint Screen, TShiftState Held) {
  FPointer = {Screen, Held};
  if (TakesInput(Window)) // Windows only flashes the dialog that disabled a window
    FQueue.PostPointer(Window, PointerMoveMessage({}, Held), Screen);
}

void TEmulatedWindowSystem::PointerButton(TWindowHandle Window, TMouseButton Button,
                                          TButtonAction Action, TPoint Screen, TShiftState Held) {
  FPointer = {Screen, Held};
  if (TakesInput(Window))
    FQueue.PostPointer(Window, PointerButtonMessage(Button, Action, {}, Held), Screen);
}

void TEmulatedWindowSystem::PointerLeft(TWindowHandle Window) {
  if (const TWindow* Left = Find(Window); Left != nullptr && Left->WatchesLeave)
    FQueue.Post(Window, PointerLeaveMessage());
}

void TEmulatedWindowSystem::WatchPointerLeave(TWindowHandle Window, bool Watch) {
  Get(Window).WatchesLeave = Watch;
}

bool TEmulatedWindowSystem::WatchesPointerLeave(TWindowHandle Window) const {
  const TWindow* Watching = Find(Window);
  return Watching != nullptr && Watching->WatchesLeave;
}

void TEmulatedWindowSystem::ResendPointer(TWindowHandle Window) {
  // While a window holds the capture, the pointer's messages are all its own.
  if (FCapture != TWindowHandle::None || !IsVisible(Window))
    return;
  if (const std::optional<TPointerAt> At = FDisplay.PointerOver(Window))
    PointerMoved(Window, At->Screen, At->Held);
}

void TEmulatedWindowSystem::SetPointerShape(TWindowHandle Window, TPointerShape Shape) {
  Get(Window);
  FDisplay.SetCursor(Window, Shape);
}

// --- the capture ---

void TEmulatedWindowSystem::SendCaptureChanged(TWindowHandle Loser, TWindowHandle Gainer) {
  if (TWindow* Target = Find(Loser)) {
    TWindowMessage Changed = CaptureChangedMessage(Gainer);
    DeliverMessage(*Target->Client, Changed);
  }
}

void TEmulatedWindowSystem::CapturePointer(TWindowHandle Window) {
  Get(Window);
  const TWindowHandle Loser = std::exchange(FCapture, Window);
  FDisplay.GrabPointer(Window);
  if (Loser != Window)
    SendCaptureChanged(Loser, Window);
}

void TEmulatedWindowSystem::ReleasePointer() {
  LoseCapture();
}

void TEmulatedWindowSystem::LoseCapture() {
  const TWindowHandle Loser = std::exchange(FCapture, TWindowHandle::None);
  if (Loser == TWindowHandle::None)
    return;
  FDisplay.UngrabPointer();
  SendCaptureChanged(Loser, TWindowHandle::None);
}

// The grab is gone already: the window hears that the capture went.
void TEmulatedWindowSystem::GrabBroken() {
  SendCaptureChanged(std::exchange(FCapture, TWindowHandle::None), TWindowHandle::None);
}

// --- the keyboard and the focus ---

void TEmulatedWindowSystem::Key(TWindowHandle Window, TKey Key, TButtonAction Action,
                                char32_t Typed, TShiftState Held) {
  if (!TakesInput(Window))
    return;
  // With Alt, the key messages are the system ones; Shift and Ctrl go beside each message.
  const TShiftState Modifiers{.Shift = Held.Shift, .Ctrl = Held.Ctrl};
  const std::uint16_t Code = VirtualKeyOf(Key);
  if (Action == TButtonAction::Up) {
    if (Code != 0)
      FQueue.Post(Window, KeyUpMessage(Code, Held.Alt), Modifiers);
    return;
  }
  if (Code != 0)
    FQueue.Post(Window, KeyDownMessage(Code, Held.Alt), Modifiers);
  if (const char32_t Char = CharMessageOf(Key, Typed, Held.Ctrl); Char != 0)
    FQueue.Post(Window, CharMessage(Char, Held.Alt), Modifiers);
}

// A disabled window's dialog has the say: it takes the focus, in front of its owner.
void TEmulatedWindowSystem::FocusGained(TWindowHandle Window) {
  const TWindow* Owner = Find(Window);
  if (Owner == nullptr || Owner->Enabled)
    return;
  for (const auto& [Handle, Owned] : FWindows)
    if (Owned.Options.Owner == Window && Owned.Visible && !Owned.Minimized && Owned.Enabled) {
      FDisplay.PassFocus(Window, Handle);
      return;
    }
}

// --- the window manager and the session ---

void TEmulatedWindowSystem::CloseAsked(TWindowHandle Window) {
  if (TakesInput(Window))
    FQueue.Post(Window, CloseMessage());
}

void TEmulatedWindowSystem::Exposed(TWindowHandle Window, const TRect& Content) {
  if (const TWindow* Shown = Find(Window))
    Invalidate(Window, Shown->Scale.UnitsCovering(Content));
}

// A size that is not this scale's of the size in units was the window manager's: the units
// follow it.
void TEmulatedWindowSystem::Placed(TWindowHandle Window, const TRect& Content) {
  TWindow* Moved = Find(Window);
  if (Moved == nullptr || Moved->Content == Content)
    return;
  const TRect Old = std::exchange(Moved->Content, Content);
  const TDpiScale& Scale = Moved->Scale;
  if (Content.Width() != Scale.ToDevice(Moved->Size.X) ||
      Content.Height() != Scale.ToDevice(Moved->Size.Y))
    Moved->Size = {Scale.ToUnits(Content.Width()), Scale.ToUnits(Content.Height())};
  if (Content.Width() != Old.Width() || Content.Height() != Old.Height())
    FQueue.Invalidate(Window, ClientRect(*Moved));
  FollowMonitor(Window, *Moved);
}

void TEmulatedWindowSystem::MonitorsChanged() {
  for (auto& [Handle, Window] : FWindows)
    FollowMonitor(Handle, Window);
}

// The content area stays where it is: the outer bounds grow or shrink round it.
void TEmulatedWindowSystem::FrameChanged(TWindowHandle Window, const TFrameBorders& Borders) {
  if (TWindow* Framed = Find(Window))
    Framed->Borders = Borders;
}

void TEmulatedWindowSystem::MinimizedByUser(TWindowHandle Window, bool Minimized) {
  TWindow* Changed = Find(Window);
  if (Changed == nullptr || !Changed->Visible)
    return;
  Changed->Minimized = Minimized;
  // A dialog cannot be minimised on Windows, whatever a window manager offers (one may take the
  // owner down with it): the dialog comes back at once.
  if (Minimized && Changed->Options.Frame == TWindowFrame::Dialog)
    Show(Window);
}

// Windows asks the top-level windows one by one whether the session may end, up to the first
// that says no, and then tells each one it asked whether the session ends after all.
void TEmulatedWindowSystem::SessionEnding(TSessionEnd How) {
  std::vector<TWindowHandle> Asked;
  bool Ends = How != TSessionEnd::Stopped;
  for (const TWindowHandle Window : FDisplay.FrontToBack()) {
    TWindowClient* Client = ClientOf(Window);
    if (Client == nullptr)
      continue;
    TWindowMessage Query = QueryEndSessionMessage();
    DeliverMessage(*Client, Query);
    Asked.push_back(Window);
    if (Query.Result == 0) {
      Ends = false;
      break;
    }
  }
  for (const TWindowHandle Window : Asked)
    if (TWindowClient* Client = ClientOf(Window)) {
      TWindowMessage End = EndSessionMessage(Ends);
      DeliverMessage(*Client, End);
    }
  // Ended from outside whatever the answers: the program goes with it.
  if (How == TSessionEnd::Forced)
    FQueue.PostQuit(0);
}
