/*
 * Keeps a whole desktop in memory: each window has its own client pixels and text runs, and
 * `FStacking`, front window first, decides what the pointer hits, what gets uncovered and who
 * paints first. Pointer, key and close calls become messages in `FQueue`, which reach a window's
 * client through `DispatchNext`; capture changes and the end of a session are delivered straight
 * to the client instead. When the queue is empty, `WaitForMessage` moves the simulated clock on to
 * the next timer or planned action. Most calls look their window up through `Get`, which aborts on
 * an unknown handle, so a handle that may be gone needs `Exists` first.
 */
#include "platform/sim/SimWindowSystem.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/MessageEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

using namespace WinValues;

// Stands both for "no limit" and for "nothing is due", so the next due time can be a plain
// minimum; the clock itself must not be set to it.
constexpr std::uint64_t Forever = std::numeric_limits<std::uint64_t>::max();

// The system metrics that frames are made of, as Windows gives them here (the classic look at
// 96 pixels per inch). A caption's height includes the line beneath it.
struct TFrameMetrics {
  std::int32_t Caption;      // SM_CYCAPTION
  std::int32_t SmallCaption; // SM_CYSMCAPTION, a tool window's
  std::int32_t DialogBorder; // SM_CXDLGFRAME and SM_CYDLGFRAME
  std::int32_t SizingBorder; // SM_CXFRAME and SM_CYFRAME
};
constexpr TFrameMetrics Metrics{19, 16, 3, 4};

// What a window's frame takes on each side, and its caption above the client area.
struct TFrameSize {
  // Taken on all four sides, whereas the caption is taken at the top only.
  std::int32_t Border = 0;
  std::int32_t Caption = 0;
};

// A frameless window falls through to zeros, whatever caption height was picked, so its client
// area is its whole bounds.
TFrameSize FrameSizeOf(const TWindowOptions& Options) {
  const std::int32_t Caption = IsToolWindow(Options) ? Metrics.SmallCaption : Metrics.Caption;
  switch (Options.Frame) {
  case TWindowFrame::None:
    break;
  case TWindowFrame::Dialog:
    return {Metrics.DialogBorder, Caption};
  case TWindowFrame::Sizeable:
    return {Metrics.SizingBorder, Caption};
  }
  return {};
}

// A window's place is 16-bit on Windows: a move stops its top-left corner at the ends of that
// range and its size at the top, as close to the wish as a window can be.
TRect HeldBounds(const TRect& Wish) {
  // Position and size are held separately, so a far-off window keeps its width and not its right
  // edge: left -40000 and width 50000 become left -32768 and width 32767. Sizes have no lower
  // limit here; `ClientRect` turns what is too small into 0.
  constexpr std::int32_t Lowest = -32768, Highest = 32767;
  return TRect::FromSize(std::clamp(Wish.Left, Lowest, Highest),
                         std::clamp(Wish.Top, Lowest, Highest), std::min(Wish.Width(), Highest),
                         std::min(Wish.Height(), Highest));
}

// Has to follow every change of the client size, because `Row` and `PixelAt` compute their index
// from the current client width and rely on a buffer of exactly width times height.
void ClearPixels(TSimWindow& Window) {
  const TRect Client = Window.ClientRect();
  Window.Pixels.assign(static_cast<std::size_t>(Client.Width() * Client.Height()),
                       PackPixel(Window.Options.Background));
  Window.Texts.clear();
}

// Draws on one window's client pixels, limited to what the surface may reach (the part being
// painted, or the whole client area) and to the clip that the drawing code sets within it.
class TSimSurface : public TSurface, private TPixelTarget {
 public:
  // `FClip` is initialised from `FReach`, so `FReach` must stay declared before it. The reach is
  // cut to the client area once, here, and that is what keeps later writes inside the pixel
  // buffer; a surface is therefore good only while the window exists and keeps its size.
  TSimSurface(TSimWindow& Window, const TRect& Reach)
      : FWindow(Window), FReach(Reach.Intersection(Window.ClientRect())), FClip(FReach) {}

  // A new clip replaces the one before and is cut to the reach alone, so drawing code can widen
  // the clip again after narrowing it.
  void SetClip(const TRect& Clip) override { FClip = Clip.Intersection(FReach); }

  void FillRect(const TRect& Rect, TColor Color) override {
    const TRect Area = Rect.Intersection(FClip);
    if (Area.IsEmpty())
      return;
    const std::uint32_t Value = PackPixel(Color);
    for (std::int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
      std::fill_n(Row(Y) + Area.Left, Area.Width(), Value);
    Covered(Area);
  }

  void DrawPixels(TPoint At, const TPixelsView& Pixels) override {
    const TRect Area = TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height).Intersection(FClip);
    if (Area.IsEmpty())
      return;
    for (std::int32_t Y = Area.Top; Y < Area.Bottom; ++Y) {
      // The source starts where the visible part starts, not at the picture's corner. For a
      // picture 20 wide drawn at (10,5) and a visible area from (12,7), the first pixel is 2 * 20
      // + 2 = 42.
      const std::uint32_t* Source =
          Pixels.Data + static_cast<std::ptrdiff_t>(Y - At.Y) * Pixels.Width + (Area.Left - At.X);
      std::copy_n(Source, Area.Width(), Row(Y) + Area.Left);
    }
    Covered(Area);
  }

  void DrawPushButton(const TRect& Bounds, const TButtonLook& Look) override {
    ClassicLook::DrawPushButton(*this, Bounds, Look);
  }

  void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) override {
    ClassicLook::DrawCheckBox(*this, Box, Checked, Look);
  }

  // Windows draws the dots by inverting, which leaves the text under them; so they go
  // straight into the pixels here, and the text runs stay.
  void DrawFocusRect(const TRect& Rect) override { ClassicLook::DrawFocusRect(*this, Rect); }

  void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                  const TTextLayout& Layout) override {
    // Text changes no pixels: it is kept as a run with the part of its bounds that the clip lets
    // through, for `TextAt` to find.
    const TRect Shown = Bounds.Intersection(FClip);
    if (Shown.IsEmpty())
      return;
    // Drawing again in the same visible place replaces the old run, so repeated paints don't pile
    // up. Runs that merely overlap stay, and the newest goes last, which `TextAt` relies on.
    std::erase_if(FWindow.Texts, [&](const TSimTextRun& Run) { return Run.Bounds == Shown; });
    FWindow.Texts.push_back({Shown, std::string(Text), Font, Layout});
  }

 private:
  // Does no range check; the callers clip their area first.
  std::uint32_t* Row(std::int32_t Y) {
    return FWindow.Pixels.data() + static_cast<std::ptrdiff_t>(Y) * FWindow.ClientRect().Width();
  }
  // Texts under an opaque drawing are gone.
  void Covered(const TRect& Area) {
    // A run goes as a whole even if the drawing touches just part of it. A background must
    // therefore be filled before the text on it is drawn.
    std::erase_if(FWindow.Texts,
                  [&](const TSimTextRun& Run) { return Run.Bounds.Intersects(Area); });
  }
  // The classic look's dots.
  void SetPixel(TPoint At, TColor Color) override {
    // Dots come one at a time, so each is checked against the clip; `Covered` is not called, which
    // is what keeps the text.
    if (FClip.Contains(At))
      Row(At.Y)[At.X] = PackPixel(Color);
  }

  TSimWindow& FWindow;
  TRect FReach;
  TRect FClip;
};

// The button's place among the keys and buttons held.
bool& HeldFlag(TShiftState& Held, TMouseButton Button) {
  // Returns a reference into `Held`, so that the caller can set or clear the flag through it.
  switch (Button) {
  case TMouseButton::Left:
    return Held.Left;
  case TMouseButton::Right:
    return Held.Right;
  case TMouseButton::Middle:
    break;
  }
  return Held.Middle;
}

} // namespace

// Always starts at (0,0). A sizeable window of 200 x 100 with the normal caption has a client area
// of 200 - 8 = 192 by 100 - 8 - 19 = 73. A window smaller than its frame gets 0 and not a negative
// size, which the pixel buffer could not take.
TRect TSimWindow::ClientRect() const {
  const TRect& Outer = Options.Bounds;
  const TFrameSize Frame = FrameSizeOf(Options);
  return TRect::FromSize(0, 0, std::max(0, Outer.Width() - 2 * Frame.Border),
                         std::max(0, Outer.Height() - 2 * Frame.Border - Frame.Caption));
}

// The client area's corner on the screen: add it to go from client to screen coordinates, subtract
// it to go back. A sizeable window at (100,50) with the normal caption gives (104,73).
TPoint TSimWindow::ClientOrigin() const {
  const TRect& Outer = Options.Bounds;
  const TFrameSize Frame = FrameSizeOf(Options);
  return {Outer.Left + Frame.Border, Outer.Top + Frame.Border + Frame.Caption};
}

TColor TSimWindow::PixelAt(TPoint ClientPoint) const {
  const TRect Area = ClientRect();
  // The buffer holds rows from the top with no gaps, so a point beyond the right edge would
  // otherwise read a pixel of the next row.
  if (!Area.Contains(ClientPoint))
    std::abort(); // the test asked for a pixel outside the client area
  return UnpackPixel(
      Pixels[static_cast<std::size_t>(ClientPoint.Y * Area.Width() + ClientPoint.X)]);
}

bool TSimWindow::Covers(TPoint ScreenPoint) const {
  if (!OnScreen() || !Options.Bounds.Contains(ScreenPoint))
    return false;
  // The region is measured from the corner of the whole window, frame included, not from the
  // client area. A point within the bounds but outside the region belongs to whatever lies behind,
  // since `WindowAt` goes on searching.
  const TPoint InWindow{ScreenPoint.X - Options.Bounds.Left, ScreenPoint.Y - Options.Bounds.Top};
  return !Region || Region->Contains(InWindow);
}

TSimWindowSystem::TSimWindowSystem(TCallJournal& Journal) : FJournal(Journal) {}

void TSimWindowSystem::SetScreen(const TRect& Screen, const TRect& WorkArea) {
  FScreen = Screen;
  FWorkArea = WorkArea;
}

// --- the clock ---

bool TSimWindowSystem::AdvanceToNextEvent(std::uint64_t Limit) {
  // Finds the earlier of the next timer and the first planned action. True means that something
  // fell due within `Limit`; timers are left for the queue to deliver, while actions run right
  // here.
  std::uint64_t Next = FQueue.NextDue().value_or(Forever);
  if (!FActions.empty())
    Next = std::min(Next, FActions.begin()->first);
  // With the clock at 100, a limit of 250 and the next event at 300, the clock goes to 250 and the
  // answer is false. Without a limit there is no time to go to, so the clock stays.
  if (Next == Forever || Next > Limit) { // nothing at all, or nothing in time
    if (Limit != Forever)
      FNow = std::max(FNow, Limit);
    return false;
  }
  // An event that is already overdue must not turn the clock back.
  FNow = std::max(FNow, Next); // the queue finds its due timers on the clock
  while (!FActions.empty() && FActions.begin()->first <= FNow) {
    // The action is taken out of the list before it runs, because it may plan others or move the
    // clock itself. The loop looks at the front afresh each time, so an action planned for now or
    // earlier still runs in this pass.
    auto Action = std::move(FActions.begin()->second);
    FActions.erase(FActions.begin());
    Action();
  }
  return true;
}

void TSimWindowSystem::At(std::uint64_t Time, std::function<void()> Action) {
  // A time already past is accepted; the action then runs at the next advance whose limit reaches
  // it.
  FActions.emplace(Time, std::move(Action));
}

// --- the pointer ---

// `Message` has its point filled in by the queue when it is taken.
void TSimWindowSystem::PostPointer(const TWindowMessage& Message) {
  // A window that holds the capture gets the pointer even when the pointer is outside it or over
  // another window.
  const TWindowHandle Target = FCapture != TWindowHandle::None ? FCapture : WindowAt(FPointer);
  if (Target == TWindowHandle::None)
    return;
  TSimWindow& Window = Get(Target);
  if (!Window.Enabled)
    return; // Windows only flashes the dialog that disabled it
  const std::uint32_t Msg = Message.Msg;
  // Counted before the check for a client, so a test can also see presses that landed on a foreign
  // window, which gets no message.
  if (Msg == WmLButtonDown || Msg == WmRButtonDown || Msg == WmMButtonDown)
    ++Window.PressesReceived;
  if (Window.Client != nullptr)
    FQueue.PostPointer(Target, Message, FPointer);
}

void TSimWindowSystem::MovePointer(TPoint ScreenPoint) {
  FPointer = ScreenPoint;
  const TWindowHandle Under = WindowAt(FPointer);
  // During a capture neither the leave message nor `FUnderPointer` is touched; the first move
  // after the capture ends notices the change and sends the leave then. The leave is posted before
  // the move, so the old window hears of it first.
  if (FCapture == TWindowHandle::None && FUnderPointer != Under) {
    if (FUnderPointer != TWindowHandle::None && Exists(FUnderPointer))
      PostWindowMessage(FUnderPointer, PointerLeaveMessage());
    FUnderPointer = Under;
  }
  PostPointer(PointerMoveMessage({}, FHeld));
}

void TSimWindowSystem::PressButton(TMouseButton Button) {
  // The flag changes before the message is built, so a press reports its own button as held, and a
  // release, in `ReleaseButton`, reports it as no longer held.
  HeldFlag(FHeld, Button) = true;
  PostPointer(PointerButtonMessage(Button, TButtonAction::Down, {}, FHeld));
}

void TSimWindowSystem::ReleaseButton(TMouseButton Button) {
  HeldFlag(FHeld, Button) = false;
  PostPointer(PointerButtonMessage(Button, TButtonAction::Up, {}, FHeld));
}

void TSimWindowSystem::HoldKeys(TShiftState Keys) {
  // Copied one by one, so that the mouse buttons in `FHeld` stay as the presses and releases left
  // them.
  FHeld.Shift = Keys.Shift;
  FHeld.Ctrl = Keys.Ctrl;
  FHeld.Alt = Keys.Alt;
}

void TSimWindowSystem::Click(TPoint ScreenPoint, TMouseButton Button) {
  // The move comes first because the press goes to whatever is under `FPointer`, and so that the
  // window gets its move before its click.
  MovePointer(ScreenPoint);
  PressButton(Button);
  ReleaseButton(Button);
}

void TSimWindowSystem::SendCaptureChanged(TWindowHandle Loser) {
  if (!Exists(Loser) || Get(Loser).Client == nullptr)
    return;
  // The message names the new holder, so callers must change `FCapture` before they call. It is
  // delivered at once, not queued: the loser has handled it before the capturing call returns.
  TWindowMessage Changed = CaptureChangedMessage(FCapture);
  DeliverMessage(*Get(Loser).Client, Changed);
}

void TSimWindowSystem::TakeCaptureAway() {
  const TWindowHandle Loser = std::exchange(FCapture, TWindowHandle::None);
  SendCaptureChanged(Loser);
}

void TSimWindowSystem::CapturePointer(TWindowHandle Window) {
  const TWindowHandle Loser = std::exchange(FCapture, Window);
  // A window that captures again while it holds the capture has lost nothing and gets no message.
  if (Loser != Window)
    SendCaptureChanged(Loser);
}

void TSimWindowSystem::ReleasePointer() {
  const TWindowHandle Loser = std::exchange(FCapture, TWindowHandle::None);
  SendCaptureChanged(Loser);
}

void TSimWindowSystem::SetPointerShape(TWindowHandle Window, TPointerShape Shape) {
  Get(Window).PointerShape = Shape;
}

void TSimWindowSystem::ResendPointer(TWindowHandle Window) {
  const TPoint Origin = Get(Window).ClientOrigin();
  const TPoint InClient{FPointer.X - Origin.X, FPointer.Y - Origin.Y};
  // Sent only if the window would get a real move: nobody captures, no other window is in front at
  // that point, and the pointer is over the client area and not the frame.
  if (FCapture != TWindowHandle::None || WindowAt(FPointer) != Window ||
      !Get(Window).ClientRect().Contains(InClient))
    return;
  // Noted here so that a later move off the window sends it a leave message.
  FUnderPointer = Window;
  PostPointer(PointerMoveMessage({}, FHeld));
}

// --- the keyboard ---

void TSimWindowSystem::PressKey(std::uint16_t Key, TShiftState Modifiers) {
  if (FFocus == TWindowHandle::None || !Exists(FFocus) || !Get(FFocus).Enabled)
    return;
  // Keys named for this press count together with those held through `HoldKeys`.
  const TShiftState Held{Modifiers.Shift || FHeld.Shift, Modifiers.Ctrl || FHeld.Ctrl,
                         Modifiers.Alt || FHeld.Alt};
  // Letters follow Shift: key 65 gives 97 ('a') without it and 65 ('A') with it. Keys outside the
  // groups below leave 0, and then just the key down and key up are posted.
  char32_t Char = 0;
  if (Key >= 'A' && Key <= 'Z')
    Char = Held.Shift ? Key : Key - 'A' + 'a';
  else if ((Key >= '0' && Key <= '9') || Key == VkSpace || Key == VkReturn || Key == VkEscape ||
           Key == VkTab || Key == VkBack)
    Char = Key;
  // The order matters to the receiver: key down, then the character, then key up.
  FQueue.Post(FFocus, KeyDownMessage(Key, Held.Alt), Held);
  if (Char != 0)
    FQueue.Post(FFocus, CharMessage(Char, Held.Alt), Held);
  FQueue.Post(FFocus, KeyUpMessage(Key, Held.Alt), Held);
}

void TSimWindowSystem::PassFocusOn(TWindowHandle Leaving) {
  // Hiding or destroying a window without the keyboard must leave the focus where it is.
  if (FFocus != Leaving)
    return;
  FFocus = TWindowHandle::None;
  // The owner is read from the leaving window, so `DestroyTopWindow` has to call this before it
  // erases the window.
  const TWindowHandle Owner = Exists(Leaving) ? Get(Leaving).Options.Owner : TWindowHandle::None;
  if (Owner != TWindowHandle::None && Exists(Owner) && Get(Owner).OnScreen() &&
      Get(Owner).Enabled) {
    FFocus = Owner;
    return;
  }
  // Without a usable owner the frontmost enabled window with a client gets the keyboard. The
  // leaving window is ruled out by name because one being destroyed may still be on screen. If
  // none fits, the focus stays empty and `PressKey` drops its keys.
  for (TWindowHandle Handle : FStacking) {
    const TSimWindow& Window = Get(Handle);
    if (Handle != Leaving && Window.OnScreen() && Window.Enabled && Window.Client != nullptr) {
      FFocus = Handle;
      return;
    }
  }
}

// Leaves the focus alone; input is held back because `PressKey` and `PostPointer` check the flag
// when they are called.
void TSimWindowSystem::SetEnabled(TWindowHandle Window, bool Enabled) {
  Get(Window).Enabled = Enabled;
}

// --- outside events ---

void TSimWindowSystem::RequestClose(TWindowHandle Window) {
  // A disabled window, the owner of a modal dialog, takes no close from its close box or Alt+F4.
  if (Get(Window).Enabled)
    PostWindowMessage(Window, CloseMessage());
}

void TSimWindowSystem::EndSession(TLogOff How) {
  // Windows asks the top-level windows one by one whether the session may end, up to the first
  // that says no, and then tells each one it asked whether the session ends after all.
  const std::vector<TWindowHandle> Windows = FStacking;
  std::vector<TWindowHandle> Asked;
  // Any other way still asks the windows, but they are told that the session goes on even if all
  // agree.
  bool Ends = How == TLogOff::Ends;
  for (TWindowHandle Handle : Windows) {
    // The loop runs over a copy of the stacking order, as a handler may create or destroy windows;
    // one that is gone by its turn is skipped.
    if (!Exists(Handle) || Get(Handle).Client == nullptr)
      continue;
    TWindowMessage Query = QueryEndSessionMessage();
    DeliverMessage(*Get(Handle).Client, Query);
    Asked.push_back(Handle);
    // A result of 0 is a refusal. The window that refused is already in `Asked`, so it hears the
    // outcome too; the windows after it hear nothing.
    if (Query.Result == 0) {
      Ends = false;
      break;
    }
  }
  for (TWindowHandle Handle : Asked) {
    if (!Exists(Handle) || Get(Handle).Client == nullptr)
      continue;
    TWindowMessage End = EndSessionMessage(Ends);
    DeliverMessage(*Get(Handle).Client, End);
  }
}

// With no client the window gets no messages and never takes the keyboard on showing, yet it
// covers other windows and stops the pointer.
TWindowHandle TSimWindowSystem::CreateForeignWindow(const TWindowOptions& Options) {
  const TWindowHandle Handle = Add(Options, nullptr);
  Show(Handle);
  return Handle;
}

// --- looking at the machine ---

const TSimWindow& TSimWindowSystem::Window(TWindowHandle Window) const {
  const auto Found = FWindows.find(Window);
  if (Found == FWindows.end())
    std::abort(); // asked for a window that does not exist
  return Found->second;
}

TSimWindow& TSimWindowSystem::Get(TWindowHandle Window) {
  // The window map belongs to this object, which is not const here, so taking the const away is
  // valid and both lookups share one check.
  return const_cast<TSimWindow&>(std::as_const(*this).Window(Window));
}

TWindowHandle TSimWindowSystem::WindowAt(TPoint ScreenPoint) const {
  // The first hit from the front wins, and a disabled window counts: it blocks the pointer from
  // those behind it.
  for (TWindowHandle Handle : FStacking)
    if (Window(Handle).Covers(ScreenPoint))
      return Handle;
  return TWindowHandle::None;
}

std::string TSimWindowSystem::TextAt(TWindowHandle Window, TPoint ClientPoint) const {
  const auto& Texts = this->Window(Window).Texts;
  // Later runs were drawn over earlier ones, so the search starts at the newest.
  for (auto Run = Texts.rbegin(); Run != Texts.rend(); ++Run)
    if (Run->Bounds.Contains(ClientPoint))
      return Run->Text;
  return "";
}

void TSimWindowSystem::SetMessageBoxAnswer(
    std::function<std::int32_t(const TSimMessageBox&)> Answer) {
  FMessageBoxAnswer = std::move(Answer);
}

// --- windows ---

TWindowHandle TSimWindowSystem::Add(const TWindowOptions& Options, TWindowClient* Client) {
  // Windows and regions draw from the same counter, so no number stands for both, and the number
  // of a destroyed window is not given out again.
  const auto Handle = static_cast<TWindowHandle>(++FLastHandle);
  TSimWindow& Window = FWindows[Handle];
  Window.Options = Options;
  Window.Client = Client;
  ClearPixels(Window);
  FStacking.insert(FStacking.begin(), Handle);
  Raise(Handle);
  return Handle;
}

void TSimWindowSystem::Raise(TWindowHandle Window) {
  std::erase(FStacking, Window);
  // The front of the window's band: the stays-on-top windows come before all others.
  auto Place = FStacking.begin();
  // With stacking T, A, B, where just T stays on top, raising B gives T, B, A. The window was
  // taken out first, so the search cannot stop at its own old place.
  if (!OnTopBand(Window))
    Place = std::find_if(FStacking.begin(), FStacking.end(),
                         [this](TWindowHandle Other) { return !OnTopBand(Other); });
  FStacking.insert(Place, Window);
  // Windows it owns stay in front of it.
  for (const auto& [Handle, Owned] : FWindows)
    if (Owned.Options.Owner == Window && Owned.Visible)
      Raise(Handle);
}

void TSimWindowSystem::Uncover(TWindowHandle Window, const TRect& Area) {
  // Only windows behind this one are marked, so it must still be in `FStacking`; if it is not,
  // every window is marked.
  const auto Self = std::find(FStacking.begin(), FStacking.end(), Window);
  for (auto Behind = Self == FStacking.end() ? FStacking.begin() : Self + 1;
       Behind != FStacking.end(); ++Behind) {
    const TPoint Origin = Get(*Behind).ClientOrigin();
    // The area comes in screen coordinates and each window wants it in its own: left 150 becomes
    // 46 in a window whose client area starts at 104. `Invalidate` then cuts it to what the window
    // has.
    Invalidate(*Behind, Area.Offset(-Origin.X, -Origin.Y));
  }
}

bool TSimWindowSystem::OnTopBand(TWindowHandle Window) const {
  const TSimWindow& Shown = this->Window(Window);
  if (Shown.Options.Stacking == TWindowStacking::StaysOnTop)
    return true;
  // A window owned by one that stays on top shares its band, at any depth; otherwise `Raise` could
  // not put it in front of its owner. Owners must not form a circle, or this would not end.
  return Shown.Options.Owner != TWindowHandle::None && Exists(Shown.Options.Owner) &&
         OnTopBand(Shown.Options.Owner);
}

TWindowHandle TSimWindowSystem::CreateTopWindow(const TWindowOptions& Options,
                                                TWindowClient& Client) {
  return Add(Options, &Client);
}

void TSimWindowSystem::DestroyTopWindow(TWindowHandle Window) {
  // What is behind is marked and the focus passed on while the window still has its bounds, owner
  // and stacking place; erasing it first would lose all three.
  if (Get(Window).Visible)
    Uncover(Window, Get(Window).Options.Bounds);
  PassFocusOn(Window);
  FWindows.erase(Window);
  std::erase(FStacking, Window);
  FQueue.Forget(Window);
  // Dropped without a capture message, as there is no window left to receive it.
  if (FCapture == Window)
    FCapture = TWindowHandle::None;
  if (FUnderPointer == Window)
    FUnderPointer = TWindowHandle::None;
}

void TSimWindowSystem::SetCaption(TWindowHandle Window, std::string_view Caption) {
  Get(Window).Options.Caption = Caption;
}

void TSimWindowSystem::Show(TWindowHandle Window) {
  TSimWindow& Shown = Get(Window);
  // A window already on screen keeps its place and does not take the keyboard; `BringToFront` is
  // the call that raises it.
  if (Shown.OnScreen())
    return;
  Shown.Visible = true;
  Shown.Minimized = false;
  FQueue.Invalidate(Window, Shown.ClientRect());
  // Showing activates: the window comes to the front of its band (an owned one in front of its
  // owner) and takes the keyboard.
  Raise(Window);
  // A disabled or foreign window comes to the front but leaves the keyboard where it was.
  if (Shown.Client != nullptr && Shown.Enabled)
    FFocus = Window;
}

void TSimWindowSystem::Hide(TWindowHandle Window) {
  TSimWindow& Hidden = Get(Window);
  if (!Hidden.Visible)
    return;
  Hidden.Visible = false;
  // Minimizing already uncovered what was behind and passed the focus on, so neither is done
  // again.
  if (Hidden.Minimized) {
    Hidden.Minimized = false; // hidden from the taskbar too; the next showing is a normal one
    return;
  }
  Uncover(Window, Hidden.Options.Bounds);
  PassFocusOn(Window);
}

void TSimWindowSystem::Minimize(TWindowHandle Window) {
  TSimWindow& Minimized = Get(Window);
  if (!Minimized.OnScreen())
    return;
  Minimized.Minimized = true;
  Uncover(Window, Minimized.Options.Bounds);
  // Unlike a destroyed window, this one lives on and must be told that its capture is gone, or it
  // would go on waiting for the button's release.
  if (FCapture == Window)
    TakeCaptureAway();
  PassFocusOn(Window);
}

bool TSimWindowSystem::IsVisible(TWindowHandle Window) const {
  return this->Window(Window).Visible;
}

// Changes the order only; the keyboard stays where it is, unlike in `Show`.
void TSimWindowSystem::BringToFront(TWindowHandle Window) {
  Raise(Window);
}

TRect TSimWindowSystem::Bounds(TWindowHandle Window) const {
  return this->Window(Window).Options.Bounds;
}

void TSimWindowSystem::SetBounds(TWindowHandle Window, const TRect& Wish) {
  TSimWindow& Moved = Get(Window);
  const TRect Old = Moved.Options.Bounds;
  const TRect Bounds = HeldBounds(Wish);
  // Compared after holding to the range, so a wish that ends at the present place costs no
  // repaint.
  if (Bounds == Old)
    return;
  // The new bounds must be in place before `ClearPixels` and `ClientRect` below, which take the
  // size from them.
  Moved.Options.Bounds = Bounds;
  if (Moved.Visible)
    Uncover(Window, Old);
  // A mere move keeps the pixels and texts. After a new size the pending area was measured for the
  // old one, so it is dropped before the whole new client area is marked.
  if (Bounds.Width() != Old.Width() || Bounds.Height() != Old.Height()) {
    ClearPixels(Moved);
    FQueue.Validate(Window);
    FQueue.Invalidate(Window, Moved.ClientRect());
  }
}

// --- metrics and colours ---

TColor TSimWindowSystem::SystemColor(TSystemColor Part) const {
  return ClassicLook::SystemColor(Part);
}

TPoint TSimWindowSystem::MeasureText(std::string_view Text, const TFontSpec& Font,
                                     const TTextLayout& Layout, std::int32_t WrapWidth) {
  // Each character (not byte) is about half the font's height wide; lines are 2 pixels apart.
  const std::int32_t CharWidth = std::max(1, (Font.Height * 6 + 5) / 11);
  const std::int32_t LineHeight = Font.Height + 2;
  std::vector<std::int32_t> Words; // widths in characters
  std::int32_t Count = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    // Only the first byte of a character is counted, so a two-byte letter is as wide as a one-byte
    // one.
    if ((Byte & 0xC0) == 0x80)
      continue; // a UTF-8 continuation byte
    // A single '&' marks the accelerator and takes no room. In "A&&B" the first '&' is counted and
    // the second skipped, which makes 3 characters.
    if (Layout.Prefix == TPrefix::Accelerator && Byte == '&' &&
        (I + 1 >= Text.size() || Text[I + 1] != '&'))
      continue;
    if (Byte == ' ' && Layout.Wrap == TTextWrap::WordWrap) {
      Words.push_back(Count);
      Count = 0;
      continue;
    }
    ++Count;
  }
  Words.push_back(Count);
  if (Layout.Wrap == TTextWrap::SingleLine)
    return {Words.front() * CharWidth, LineHeight};
  std::int32_t Lines = 1, Line = -1, Widest = 0;
  for (const std::int32_t Word : Words) {
    const std::int32_t With = Line < 0 ? Word : Line + 1 + Word;
    if (Line >= 0 && With * CharWidth > WrapWidth) {
      ++Lines;
      Line = Word;
    } else {
      Line = With;
    }
    Widest = std::max(Widest, Line);
  }
  return {Widest * CharWidth, Lines * LineHeight};
}

TRect TSimWindowSystem::BoundsForClient(const TWindowOptions& Options, const TRect& Client) const {
  // The reverse of `ClientRect` and `ClientOrigin`: for a sizeable window with the normal caption,
  // a client area of 192 x 73 at (0,0) gives (-4,-23) to (196,77), which is 200 x 100.
  const TFrameSize Frame = FrameSizeOf(Options);
  return {Client.Left - Frame.Border, Client.Top - Frame.Border - Frame.Caption,
          Client.Right + Frame.Border, Client.Bottom + Frame.Border};
}

// --- icons ---

TIconHandle TSimWindowSystem::LoadIconResource(std::string_view Name) {
  // A handle is the name's position plus 1, so 0 is never given out and asking twice gives the
  // same handle. Names must not be removed or reordered, or handles already given would change
  // meaning.
  const auto Known = std::find(FIcons.begin(), FIcons.end(), Name);
  if (Known == FIcons.end()) {
    FIcons.emplace_back(Name);
    return static_cast<TIconHandle>(FIcons.size());
  }
  return static_cast<TIconHandle>(Known - FIcons.begin() + 1);
}

std::string TSimWindowSystem::IconName(TIconHandle Icon) const {
  const auto Index = static_cast<std::size_t>(Icon);
  return Index >= 1 && Index <= FIcons.size() ? FIcons[Index - 1] : "none";
}

// --- regions ---

TRegionHandle TSimWindowSystem::CreatePolygonRegion(std::span<const TPoint> Points,
                                                    TPolyFillMode Mode) {
  // The number goes into the journal, and windows use up numbers as well, so creating a window
  // earlier shifts the region numbers that a test sees.
  const auto Handle = static_cast<TRegionHandle>(++FLastHandle);
  FRegions.Add(Handle, TRegionMask::Polygon(Points, Mode));
  std::string Entry = "region " + std::to_string(static_cast<std::uintptr_t>(Handle)) + ": polygon";
  for (const TPoint& Point : Points)
    Entry += " (" + std::to_string(Point.X) + "," + std::to_string(Point.Y) + ")";
  FJournal.Add(Entry + (Mode == TPolyFillMode::Winding ? " winding" : " alternate"));
  return Handle;
}

TRegionHandle TSimWindowSystem::CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) {
  const auto Handle = static_cast<TRegionHandle>(++FLastHandle);
  FRegions.Add(Handle, TRegionMask::Ellipse(Corner, OppositeCorner));
  FJournal.Add("region " + std::to_string(static_cast<std::uintptr_t>(Handle)) + ": ellipse (" +
               std::to_string(Corner.X) + "," + std::to_string(Corner.Y) + ") (" +
               std::to_string(OppositeCorner.X) + "," + std::to_string(OppositeCorner.Y) + ")");
  return Handle;
}

void TSimWindowSystem::CombineRegion(TRegionHandle Target, TRegionHandle First,
                                     TRegionHandle Second, TRegionCombine Mode) {
  FRegions.Combine(Target, First, Second, Mode);
  auto Number = [](TRegionHandle Region) {
    return "region " + std::to_string(static_cast<std::uintptr_t>(Region));
  };
  FJournal.Add(Number(Target) + " := " + Number(First) + " or " + Number(Second));
}

void TSimWindowSystem::DeleteRegion(TRegionHandle Region) {
  FRegions.Delete(Region);
  FJournal.Add("region " + std::to_string(static_cast<std::uintptr_t>(Region)) + " deleted");
}

void TSimWindowSystem::SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) {
  TSimWindow& Shaped = Get(Window);
  Shaped.Region = FRegions.Take(Region); // the window owns it now
  FJournal.Add("region " + std::to_string(static_cast<std::uintptr_t>(Region)) +
               " given to window " + std::to_string(static_cast<std::uintptr_t>(Window)) +
               (Redraw == TRedraw::Yes ? " with redraw" : ""));
  // The new shape may show what was behind, so those windows repaint as well as this one. Without
  // a redraw nothing is marked, though `Covers` follows the new shape at once.
  if (Redraw == TRedraw::Yes && Shaped.Visible) {
    Uncover(Window, Shaped.Options.Bounds);
    FQueue.Invalidate(Window, Shaped.ClientRect());
  }
}

// --- painting ---

void TSimWindowSystem::Invalidate(TWindowHandle Window, const TRect& Rect) {
  TSimWindow& Target = Get(Window);
  if (Target.Client == nullptr)
    return;
  FQueue.Invalidate(Window, Rect.Intersection(Target.ClientRect()));
}

void TSimWindowSystem::PaintWindow(TWindowHandle Handle, const TRect& Dirty) {
  TSimWindow& Window = Get(Handle);
  TWindowMessage Message{WmPaint, 0, 0, 0};
  // The client gets the raw paint message first; if it says that it handled it, no surface is made
  // and `Paint` is not called. The window must have a client, which `PaintOrder` sees to by
  // leaving out foreign windows.
  if (!Window.Client->RawMessage(Message)) {
    TSimSurface Surface(Window, Dirty);
    Window.Client->Paint(Surface, Dirty);
  }
}

void TSimWindowSystem::UpdateNow(TWindowHandle Window) {
  FQueue.UpdateNow(Window);
}

std::unique_ptr<TSurface> TSimWindowSystem::WindowSurface(TWindowHandle Window) {
  TSimWindow& Target = Get(Window);
  // Reaches the whole client area, not just a dirty part, and draws into the window's pixels at
  // once. It refers to the window, so it must not be used after the window is destroyed.
  return std::make_unique<TSimSurface>(Target, Target.ClientRect());
}

// --- timers and the queue ---

TTimerId TSimWindowSystem::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  // At the limit the caller gets no timer, and has to check for `None`.
  if (FQueue.Timers() >= FTimerLimit)
    return TTimerId::None;
  return FQueue.StartTimer(IntervalMs, Client);
}

void TSimWindowSystem::StopTimer(TTimerId Timer) {
  FQueue.StopTimer(Timer);
}

TDispatchResult TSimWindowSystem::DispatchNext() {
  return FQueue.DispatchNext();
}

TWindowClient* TSimWindowSystem::ClientOf(TWindowHandle Window) {
  // A window that is gone and a foreign one look the same to the caller: neither has a client.
  return Exists(Window) ? Get(Window).Client : nullptr;
}

TPoint TSimWindowSystem::ClientOrigin(TWindowHandle Window) const {
  return this->Window(Window).ClientOrigin();
}

// Front first: a window paints before those it covers.
std::vector<TWindowHandle> TSimWindowSystem::PaintOrder() const {
  std::vector<TWindowHandle> Order;
  for (const TWindowHandle Handle : FStacking)
    if (Window(Handle).OnScreen() && Window(Handle).Client != nullptr)
      Order.push_back(Handle);
  return Order;
}

void TSimWindowSystem::WaitForMessage() {
  while (!FQueue.SomethingWaits()) {
    // The idle callback goes first, as it may supply a message without any time passing.
    if (FOnIdle) {
      FOnIdle();
      if (FQueue.SomethingWaits())
        return;
    }
    // An action may run without queuing anything, so the loop checks again. With no timer and no
    // action left nothing could ever arrive, and the throw ends what would be an endless wait.
    if (!AdvanceToNextEvent(Forever))
      throw TSimStalled{};
  }
}

void TSimWindowSystem::PostQuit(int ExitCode) {
  FQueue.PostQuit(ExitCode);
}

void TSimWindowSystem::PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) {
  FQueue.Post(Window, Message);
}

std::uint32_t TSimWindowSystem::RegisterWindowMessageA(std::string_view Name) {
  return FRegisteredMessages.Register(Name);
}

void TSimWindowSystem::Broadcast(std::string_view RegisteredName) {
  // Uses the same register as `RegisterWindowMessageA`, so a window that registered this name
  // recognises the number.
  const std::uint32_t Message = FRegisteredMessages.Register(RegisteredName);
  for (const auto& [Handle, Window] : FWindows)
    if (Window.Client != nullptr && Window.Options.Owner == TWindowHandle::None)
      FQueue.Post(Handle, TWindowMessage{Message, 0, 0});
}

std::int32_t TSimWindowSystem::ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                              std::string_view Caption, std::uint32_t Style) {
  const TSimMessageBox Shown{Owner, std::string(Text), std::string(Caption), Style};
  FMessageBoxes.push_back(Shown);
  FJournal.Add("message box: " + Shown.Caption + ": " + Shown.Text);
  // Like Windows: the owner is disabled while the box runs a message loop of its own.
  const bool Disables = Owner != TWindowHandle::None && Exists(Owner) && Get(Owner).Enabled;
  // Done only if the owner was enabled, so that an inner box over the same owner does not enable
  // it while the outer one is still open.
  if (Disables)
    SetEnabled(Owner, false);
  // 0 means not answered yet.
  std::int32_t Answer = 0;
  while (Answer == 0) {
    const TDispatchResult Result = DispatchNext();
    if (Result == TDispatchResult::Quit) {
      FQueue.PostQuit(FQueue.ExitCode()); // the box ends, and leaves the quit to the loop outside
      Answer = IdOk;
    } else if (Result == TDispatchResult::Empty) {
      // Asked only once the queue is empty, so what was waiting is handled while the box is open.
      // An answer of 0 keeps the box open until something new arrives, and then the question is
      // put again.
      Answer = FMessageBoxAnswer ? FMessageBoxAnswer(Shown) : IdOk;
      if (Answer == 0)
        WaitForMessage();
    }
  }
  // The messages handled meanwhile may have destroyed the owner.
  if (Disables && Exists(Owner))
    SetEnabled(Owner, true);
  return Answer;
}
