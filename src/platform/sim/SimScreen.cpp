/*
 * Plays the screen, pointer, keyboard and clock of a machine in memory. Windows live in a map by
 * handle, with FStacking listing the handles from front to back; each window holds its client
 * pixels and the texts drawn on them. Input from a test is aimed by the grab, the stacking or the
 * focus and handed on through FEvents for the program's own windows, while foreign windows only
 * cover, count presses and take their place in the stacking. Whatever takes a window off a place
 * reports that area to the windows behind. Time moves only when a wait or an advance asks for it.
 */
#include "platform/sim/SimScreen.h"

#include "platform/scale/DpiScale.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Stands both for no event due and for a wait without limit.
constexpr std::uint64_t Forever = std::numeric_limits<std::uint64_t>::max();

// The classic look's frames at 96 pixels per inch. A title bar's height includes the line
// beneath it.
struct TFrameMetrics {
  std::int32_t Caption;
  std::int32_t SmallCaption; // a tool window's
  std::int32_t DialogBorder;
  std::int32_t SizingBorder;
};
constexpr TFrameMetrics Metrics{19, 16, 3, 4};

// The values go left, right, top, bottom, with the title bar in the top one: a normal dialog gets
// 3, 3, 22, 3 and a sizeable tool window 4, 4, 20, 4.
TFrameBorders BordersOf(TWindowFrame Frame, TWindowRole Role) {
  const std::int32_t Caption = Role == TWindowRole::Tool ? Metrics.SmallCaption : Metrics.Caption;
  switch (Frame) {
  case TWindowFrame::None:
    break;
  case TWindowFrame::Dialog:
    return {Metrics.DialogBorder, Metrics.DialogBorder, Metrics.DialogBorder + Caption,
            Metrics.DialogBorder};
  case TWindowFrame::Sizeable:
    return {Metrics.SizingBorder, Metrics.SizingBorder, Metrics.SizingBorder + Caption,
            Metrics.SizingBorder};
  }
  return {};
}

// Sizes the pixels to the client area, which the canvas and PixelAt rely on when they index them.
// Bounds and Borders must be set before, and every change of size must come through here.
void ClearPixels(TSimWindow& Window) {
  const TRect Client = Window.ClientRect();
  Window.Pixels.assign(static_cast<std::size_t>(Client.Width() * Client.Height()),
                       PackPixel(Window.Options.Background));
  Window.Texts.clear();
}

// Draws on one window's client pixels, limited to what the canvas may reach (the part being
// painted, or the whole client area) and to the clip within it.
class TSimCanvas : public TDisplayCanvas {
 public:
  // FClip starts as FReach, so FReach must stay declared before it.
  TSimCanvas(TSimWindow& Window, const TRect& Reach)
      : FWindow(Window), FReach(Reach.Intersection(Window.ClientRect())), FClip(FReach) {}

  // Cut from the reach and not from the clip before, so a new clip may be wider than the last.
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

  // Dots leave the texts under them.
  void SetPixel(TPoint At, TColor Color) override {
    if (FClip.Contains(At))
      Row(At.Y)[At.X] = PackPixel(Color);
  }

  void DrawPixels(TPoint At, const TPixelsView& Pixels) override {
    const TRect Area = TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height).Intersection(FClip);
    if (Area.IsEmpty())
      return;
    for (std::int32_t Y = Area.Top; Y < Area.Bottom; ++Y) {
      // Skips the rows and columns clipped away: a picture at X = -3 clipped at 0 starts each row
      // at its column 3.
      const std::uint32_t* Source =
          Pixels.Data + static_cast<std::ptrdiff_t>(Y - At.Y) * Pixels.Width + (Area.Left - At.X);
      std::copy_n(Source, Area.Width(), Row(Y) + Area.Left);
    }
    Covered(Area);
  }

  void DrawText(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                const TTextLayout& Layout) override {
    const TRect Shown = Bounds.Intersection(FClip);
    if (Shown.IsEmpty())
      return;
    // Text is kept as a record and leaves the pixels alone. A run with the same visible bounds is
    // replaced, so that repainting does not pile up copies; runs that merely overlap both stay.
    std::erase_if(FWindow.Texts, [&](const TSimTextRun& Run) { return Run.Bounds == Shown; });
    FWindow.Texts.push_back({Shown, std::string(Text), Font, Layout});
  }

  void Flush() override {} // the pixels are the screen's

 private:
  std::uint32_t* Row(std::int32_t Y) {
    return FWindow.Pixels.data() + static_cast<std::ptrdiff_t>(Y) * FWindow.ClientRect().Width();
  }
  // Texts under an opaque drawing are gone.
  void Covered(const TRect& Area) {
    // A run goes whole, even when the drawing touches only a corner of it.
    std::erase_if(FWindow.Texts,
                  [&](const TSimTextRun& Run) { return Run.Bounds.Intersects(Area); });
  }

  TSimWindow& FWindow;
  TRect FReach;
  TRect FClip;
};

// The button's place among the keys and buttons held.
bool& HeldFlag(TShiftState& Held, TMouseButton Button) {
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

// What a key types on a US layout, without control characters.
char32_t TypedBy(TKey Key, bool Shift) {
  const int Index = static_cast<int>(Key);
  if (Index >= static_cast<int>(TKey::A) && Index <= static_cast<int>(TKey::Z))
    return static_cast<char32_t>((Shift ? 'A' : 'a') + Index - static_cast<int>(TKey::A));
  if (Index >= static_cast<int>(TKey::Digit0) && Index <= static_cast<int>(TKey::Digit9))
    return static_cast<char32_t>('0' + Index - static_cast<int>(TKey::Digit0));
  return Key == TKey::Space ? U' ' : 0;
}

} // namespace

TRect TSimWindow::ClientRect() const {
  const TRect Content = Borders.Inner(Options.Bounds);
  // A window smaller than its frame has an empty client area, never a negative one, which would
  // break the pixel count.
  return TRect::FromSize(0, 0, std::max(0, Content.Width()), std::max(0, Content.Height()));
}

TPoint TSimWindow::ClientOrigin() const {
  return {Options.Bounds.Left + Borders.Left, Options.Bounds.Top + Borders.Top};
}

TColor TSimWindow::PixelAt(TPoint ClientPoint) const {
  const TRect Area = ClientRect();
  if (!Area.Contains(ClientPoint))
    std::abort(); // the test asked for a pixel outside the client area
  return UnpackPixel(
      Pixels[static_cast<std::size_t>(ClientPoint.Y * Area.Width() + ClientPoint.X)]);
}

bool TSimWindow::Covers(TPoint ScreenPoint) const {
  if (!OnScreen() || !Options.Bounds.Contains(ScreenPoint))
    return false;
  // The region is measured from the window's outer corner, frame included, not from the client
  // area.
  const TPoint InWindow{ScreenPoint.X - Options.Bounds.Left, ScreenPoint.Y - Options.Bounds.Top};
  return !Region || Region->Contains(InWindow);
}

void TSimScreen::SetScreen(const TRect& Screen, const TRect& WorkArea) {
  // The first monitor keeps its DPI, and no event is sent.
  FMonitors.front().Area = Screen;
  FWorkArea = WorkArea;
}

void TSimScreen::AddMonitor(const TRect& Area, std::int32_t Dpi) {
  FMonitors.push_back({Area, Dpi});
  // Monitors may be set up before there is anyone to tell.
  if (FEvents != nullptr)
    FEvents->MonitorsChanged();
}

void TSimScreen::SetMonitorDpi(std::size_t Monitor, std::int32_t Dpi) {
  FMonitors.at(Monitor).Dpi = Dpi;
  if (FEvents != nullptr)
    FEvents->MonitorsChanged();
}

// --- the clock ---

bool TSimScreen::AdvanceToNextEvent(std::uint64_t Limit) {
  std::uint64_t Next = FEvents->NextDue().value_or(Forever);
  if (!FActions.empty())
    Next = std::min(Next, FActions.begin()->first);
  if (Next == Forever || Next > Limit) { // nothing at all, or nothing in time
    // A wait without limit must leave the clock alone, or it would jump to the end of time.
    if (Limit != Forever)
      FNow = std::max(FNow, Limit);
    return false;
  }
  // An event that is overdue happens now; the clock never goes back.
  FNow = std::max(FNow, Next); // the window system finds its due timers on the clock
  while (!FActions.empty() && FActions.begin()->first <= FNow) {
    // Taken out of the map before it runs, because an action may call At and change the map. The
    // loop reads the front anew, so an action added for a time already reached still runs in this
    // pass.
    auto Action = std::move(FActions.begin()->second);
    FActions.erase(FActions.begin());
    Action();
  }
  return true;
}

void TSimScreen::At(std::uint64_t Time, std::function<void()> Action) {
  FActions.emplace(Time, std::move(Action));
}

void TSimScreen::Wait() {
  // The idle hook gets its turn before time moves; if it leaves a message waiting, the clock
  // stays.
  if (FOnIdle) {
    FOnIdle();
    if (FEvents->MessageWaits())
      return;
  }
  // With no timer and no action left the wait would never end, so the test is stopped with an
  // exception.
  if (!AdvanceToNextEvent(Forever))
    throw TSimStalled{};
}

// --- the pointer ---

TWindowHandle TSimScreen::PointerTarget() const {
  // A grab takes the pointer's input wherever the pointer is.
  return FGrab != TWindowHandle::None ? FGrab : WindowAt(FPointer);
}

void TSimScreen::MovePointer(TPoint ScreenPoint) {
  FPointer = ScreenPoint;
  const TWindowHandle Under = WindowAt(FPointer);
  // During a grab no leaving is reported and FUnderPointer stays as it was, so the leaving is
  // found at the first move after the grab ends.
  if (FGrab == TWindowHandle::None && FUnderPointer != Under) {
    if (FUnderPointer != TWindowHandle::None && Exists(FUnderPointer) && Get(FUnderPointer).Ours)
      FEvents->PointerLeft(FUnderPointer);
    FUnderPointer = Under;
  }
  // Looked up anew, since the handler of PointerLeft may have changed the windows.
  const TWindowHandle Target = PointerTarget();
  if (Target != TWindowHandle::None && Get(Target).Ours)
    FEvents->PointerMoved(Target, FPointer, FHeld);
}

void TSimScreen::Button(TMouseButton Button, TButtonAction Action) {
  const TWindowHandle Target = PointerTarget();
  if (Target == TWindowHandle::None)
    return;
  TSimWindow& Window = Get(Target);
  // A foreign window counts every press, one of the program's only while it takes input. The count
  // comes before the event, whose handler may destroy the window and leave the reference dangling.
  if (Action == TButtonAction::Down && (!Window.Ours || TakesInput(Target)))
    ++Window.PressesReceived;
  if (Window.Ours)
    FEvents->PointerButton(Target, Button, Action, FPointer, FHeld);
}

void TSimScreen::PressButton(TMouseButton Button) {
  // Changed before the event goes out, so the event already shows the button as held, or as free
  // on release; it changes even when no window is there to be told.
  HeldFlag(FHeld, Button) = true;
  this->Button(Button, TButtonAction::Down);
}

void TSimScreen::ReleaseButton(TMouseButton Button) {
  HeldFlag(FHeld, Button) = false;
  this->Button(Button, TButtonAction::Up);
}

void TSimScreen::HoldKeys(TShiftState Keys) {
  // Copied key by key, as taking over the whole state would overwrite the mouse buttons held.
  FHeld.Shift = Keys.Shift;
  FHeld.Ctrl = Keys.Ctrl;
  FHeld.Alt = Keys.Alt;
}

void TSimScreen::Click(TPoint ScreenPoint, TMouseButton Button) {
  MovePointer(ScreenPoint);
  PressButton(Button);
  ReleaseButton(Button);
}

void TSimScreen::TakeCaptureAway() {
  // Cleared first, so that the handler finds the grab already gone.
  FGrab = TWindowHandle::None;
  FEvents->GrabBroken();
}

std::optional<TPointerAt> TSimScreen::PointerOver(TWindowHandle Window) {
  const TSimWindow& Over = Get(Window);
  const TPoint Origin = Over.ClientOrigin();
  // The window must be frontmost at the pointer, and the pointer within its client area; over the
  // frame there is no answer.
  if (WindowAt(FPointer) != Window ||
      !Over.ClientRect().Contains({FPointer.X - Origin.X, FPointer.Y - Origin.Y}))
    return std::nullopt;
  // Noted here too, so that a window that came up under a resting pointer is told when the pointer
  // leaves it.
  FUnderPointer = Window;
  return TPointerAt{FPointer, FHeld};
}

void TSimScreen::SetCursor(TWindowHandle Window, TPointerShape Shape) {
  Get(Window).PointerShape = Shape;
}

// --- the keyboard ---

bool TSimScreen::TakesInput(TWindowHandle Window) const {
  // Exists must come first, because Window aborts on an unknown handle.
  return Exists(Window) && this->Window(Window).Ours && FEvents->TakesInput(Window);
}

void TSimScreen::PressKey(TKey Key, TShiftState Modifiers) {
  if (!TakesInput(FFocus))
    return;
  const TShiftState Held{.Shift = Modifiers.Shift || FHeld.Shift,
                         .Ctrl = Modifiers.Ctrl || FHeld.Ctrl,
                         .Alt = Modifiers.Alt || FHeld.Alt};
  // The character goes with the press only: A with Shift sends 'A' down and 0 up. FFocus is read
  // again for the release, which follows the focus if the press moved it.
  FEvents->Key(FFocus, Key, TButtonAction::Down, TypedBy(Key, Held.Shift), Held);
  FEvents->Key(FFocus, Key, TButtonAction::Up, 0, Held);
}

// The focus goes to the owner of the window that leaves, or else to the frontmost window
// that takes input.
void TSimScreen::PassFocusOn(TWindowHandle Leaving) {
  if (FFocus != Leaving)
    return;
  FFocus = TWindowHandle::None;
  // The owner is read from the leaving window, so a window being destroyed must still be in the
  // map here.
  const TWindowHandle Owner = Exists(Leaving) ? Get(Leaving).Options.Owner : TWindowHandle::None;
  if (Exists(Owner) && Get(Owner).OnScreen() && TakesInput(Owner)) {
    FFocus = Owner;
    return;
  }
  // The leaving window may still be in the stacking, so it is passed over by name. If no window
  // fits, the focus stays at none.
  for (TWindowHandle Handle : FStacking)
    if (Handle != Leaving && Get(Handle).OnScreen() && TakesInput(Handle)) {
      FFocus = Handle;
      return;
    }
}

void TSimScreen::PassFocus(TWindowHandle, TWindowHandle To) {
  Raise(To);
  FFocus = To;
}

// --- outside events ---

void TSimScreen::RequestClose(TWindowHandle Window) {
  FEvents->CloseAsked(Window);
}

void TSimScreen::MinimizeByUser(TWindowHandle Window) {
  // Done before the event, so that its handler finds the window off the screen and the focus
  // passed on.
  MinimizeWindow(Window);
  FEvents->MinimizedByUser(Window, true);
}

void TSimScreen::EndSession(TLogOff How) {
  FEvents->SessionEnding(How == TLogOff::Ends ? TSessionEnd::Ends : TSessionEnd::Stopped);
}

TWindowHandle TSimScreen::CreateForeignWindow(const TWindowOptions& Options) {
  // Numbered apart from the program's windows, which the window system numbers.
  const auto Handle = static_cast<TWindowHandle>(0x100000 + ++FLastForeign);
  // Not the program's own, so it gets no pointer, key or exposure events, yet it covers the
  // windows behind it.
  Add(Handle, Options, false);
  ShowWindow(Handle);
  return Handle;
}

// --- looking at the machine ---

const TSimWindow& TSimScreen::Window(TWindowHandle Window) const {
  const auto Found = FWindows.find(Window);
  if (Found == FWindows.end())
    std::abort(); // asked for a window that does not exist
  return Found->second;
}

TSimWindow& TSimScreen::Get(TWindowHandle Window) {
  // Casting const away is allowed, as this method runs on an object that is not const.
  return const_cast<TSimWindow&>(std::as_const(*this).Window(Window));
}

TWindowHandle TSimScreen::WindowAt(TPoint ScreenPoint) const {
  // Goes from front to back, so the first hit is the one seen; a point outside a window's region
  // falls through to the next window.
  for (TWindowHandle Handle : FStacking)
    if (Window(Handle).Covers(ScreenPoint))
      return Handle;
  return TWindowHandle::None;
}

std::string TSimScreen::TextAt(TWindowHandle Window, TPoint ClientPoint) const {
  const auto& Texts = this->Window(Window).Texts;
  // The latest run comes first, as it was drawn over the earlier ones.
  for (auto Run = Texts.rbegin(); Run != Texts.rend(); ++Run)
    if (Run->Bounds.Contains(ClientPoint))
      return Run->Text;
  return "";
}

void TSimScreen::SetMessageBoxAnswer(std::function<std::int32_t(const TSimMessageBox&)> Answer) {
  FMessageBoxAnswer = std::move(Answer);
}

std::optional<std::int32_t> TSimScreen::AnswerWhenIdle(const TAskedMessageBox& Box) {
  if (!FMessageBoxAnswer)
    return std::nullopt;
  return FMessageBoxAnswer(Box);
}

// --- windows ---

void TSimScreen::Add(TWindowHandle Handle, const TWindowOptions& Options, bool Ours) {
  TSimWindow& Window = FWindows[Handle];
  Window.Options = Options;
  Window.Ours = Ours;
  // Must come before ClearPixels, which works out the client area from the borders.
  Window.Borders =
      ScaledBorders(Options.Frame, IsToolWindow(Options) ? TWindowRole::Tool : TWindowRole::Normal);
  ClearPixels(Window);
  FStacking.insert(FStacking.begin(), Handle);
  Raise(Handle);
}

void TSimScreen::Raise(TWindowHandle Window) {
  std::erase(FStacking, Window);
  // The front of the window's band: the stays-on-top windows come before all others.
  auto Place = FStacking.begin();
  // With T on top and A, B below, raising B gives T, B, A; a window of the top band would go
  // before T.
  if (!OnTopBand(Window))
    Place = std::find_if(FStacking.begin(), FStacking.end(),
                         [this](TWindowHandle Other) { return !OnTopBand(Other); });
  FStacking.insert(Place, Window);
  // Windows it owns stay in front of it.
  for (const auto& [Handle, Owned] : FWindows)
    if (Owned.Options.Owner == Window && Owned.Visible)
      Raise(Handle);
}

void TSimScreen::Uncover(TWindowHandle Window, const TRect& Area) {
  const auto Self = std::find(FStacking.begin(), FStacking.end(), Window);
  // A window missing from the stacking counts as in front of all. The loop walks FStacking itself,
  // so a handler of Exposed must not raise, create or destroy windows.
  for (auto Behind = Self == FStacking.end() ? FStacking.begin() : Self + 1;
       Behind != FStacking.end(); ++Behind)
    if (const TSimWindow& Shown = Get(*Behind); Shown.Ours) {
      const TPoint Origin = Shown.ClientOrigin();
      // The area is on the screen and each window wants it from its own client corner: a left edge
      // of 120 with the client at 100 becomes 20. It is not cut to the client area.
      FEvents->Exposed(*Behind, Area.Offset(-Origin.X, -Origin.Y));
    }
}

bool TSimScreen::OnTopBand(TWindowHandle Window) const {
  const TSimWindow& Shown = this->Window(Window);
  if (Shown.Options.Stacking == TWindowStacking::StaysOnTop)
    return true;
  // An owned window shares its owner's band, up the whole chain. The owner may already be
  // destroyed, hence the check.
  return Shown.Options.Owner != TWindowHandle::None && Exists(Shown.Options.Owner) &&
         OnTopBand(Shown.Options.Owner);
}

void TSimScreen::CreateWindow(TWindowHandle Window, const TWindowTraits& Traits) {
  TWindowOptions Options;
  Options.Caption = Traits.Caption;
  Options.Owner = Traits.Owner;
  Options.Frame = Traits.Frame;
  Options.Stacking = Traits.Stacking;
  Options.Taskbar = Traits.Taskbar;
  Options.Background = Traits.Background;
  // The caller gives the client area, while Bounds holds the whole window with its frame.
  Options.Bounds = ScaledBorders(Traits.Frame, Traits.Role).Outer(Traits.Content);
  Add(Window, Options, true);
}

void TSimScreen::DestroyWindow(TWindowHandle Window) {
  // Uncovering needs the bounds and the place in the stacking, and passing the focus needs the
  // owner, so both come before the window is erased.
  if (Get(Window).Visible)
    Uncover(Window, Get(Window).Options.Bounds);
  PassFocusOn(Window);
  FWindows.erase(Window);
  std::erase(FStacking, Window);
  // A grab left on a destroyed handle would make the next pointer event abort in Get.
  if (FGrab == Window)
    FGrab = TWindowHandle::None;
  if (FUnderPointer == Window)
    FUnderPointer = TWindowHandle::None;
}

void TSimScreen::SetWindowCaption(TWindowHandle Window, std::string_view Caption) {
  Get(Window).Options.Caption = Caption;
}

void TSimScreen::ShowWindow(TWindowHandle Window) {
  TSimWindow& Shown = Get(Window);
  Shown.Visible = true;
  Shown.Minimized = false;
  Raise(Window);
}

void TSimScreen::HideWindow(TWindowHandle Window) {
  TSimWindow& Hidden = Get(Window);
  if (!Hidden.Visible)
    return;
  Hidden.Visible = false;
  // Minimizing has already uncovered the area and passed the focus on, so only the flag is left to
  // clear.
  if (std::exchange(Hidden.Minimized, false))
    return; // it was off the screen already
  Uncover(Window, Hidden.Options.Bounds);
  PassFocusOn(Window);
}

void TSimScreen::MinimizeWindow(TWindowHandle Window) {
  TSimWindow& Minimized = Get(Window);
  if (!Minimized.OnScreen())
    return;
  // Visible stays set, which is how HideWindow tells a minimized window from a hidden one.
  Minimized.Minimized = true;
  Uncover(Window, Minimized.Options.Bounds);
  PassFocusOn(Window);
}

void TSimScreen::RestoreWindow(TWindowHandle Window) {
  ShowWindow(Window);
}

TMoveOutcome TSimScreen::MoveWindow(TWindowHandle Window, const TRect& Content) {
  TSimWindow& Moved = Get(Window);
  const TRect Old = Moved.Options.Bounds;
  const TRect Bounds = Moved.Borders.Outer(Content);
  Moved.Options.Bounds = Bounds;
  if (Moved.Visible)
    Uncover(Window, Old);
  // A new size loses the drawing and leaves the plain background; a move alone keeps pixels and
  // texts.
  if (Bounds.Width() != Old.Width() || Bounds.Height() != Old.Height())
    ClearPixels(Moved);
  return TMoveOutcome::Moved;
}

void TSimScreen::SetShape(TWindowHandle Window, const std::optional<TRegionMask>& Shape) {
  TSimWindow& Shaped = Get(Window);
  Shaped.Region = Shape;
  // The whole window is reported, as the new shape may let any part of what lies behind show
  // through.
  if (Shaped.Visible)
    Uncover(Window, Shaped.Options.Bounds);
}

TFrameBorders TSimScreen::FrameBorders(const TWindowTraits& Traits) {
  return ScaledBorders(Traits.Frame, Traits.Role);
}

TFrameBorders TSimScreen::ScaledBorders(TWindowFrame Frame, TWindowRole Role) const {
  const TFrameBorders At96 = BordersOf(Frame, Role);
  // The first monitor's scale serves for every window, wherever it stands: at 144 DPI a sizing
  // border of 4 becomes 6.
  const TDpiScale Scale(FMonitors.front().Dpi);
  return {Scale.ToDevice(At96.Left), Scale.ToDevice(At96.Right), Scale.ToDevice(At96.Top),
          Scale.ToDevice(At96.Bottom)};
}

// --- drawing ---

std::unique_ptr<TDisplayCanvas> TSimScreen::BeginPaint(TWindowHandle Window, const TRect& Dirty) {
  // The canvas holds a reference to the window, which must outlive it.
  return std::make_unique<TSimCanvas>(Get(Window), Dirty);
}

std::unique_ptr<TDisplayCanvas> TSimScreen::LiveCanvas(TWindowHandle Window) {
  TSimWindow& Target = Get(Window);
  return std::make_unique<TSimCanvas>(Target, Target.ClientRect());
}

TPoint TSimScreen::TextSize(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                            std::int32_t WrapWidth) {
  // Each character (not byte) is about half the font's height wide; lines are 2 pixels apart.
  const std::int32_t CharWidth = std::max(1, (Font.Height * 6 + 5) / 11);
  const std::int32_t LineHeight = Font.Height + 2;
  std::vector<std::int32_t> Words; // widths in characters
  std::int32_t Count = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    if ((Byte & 0xC0) == 0x80)
      continue; // a UTF-8 continuation byte
    // A single & only marks the accelerator and has no width. Of a pair the first is counted and
    // the second skipped, so "A&&B" is 3 characters.
    if (Layout.Prefix == TPrefix::Accelerator && Byte == '&' &&
        (I + 1 >= Text.size() || Text[I + 1] != '&'))
      continue;
    // Spaces part words only when wrapping; otherwise they count as characters, and the text stays
    // one word.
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
  // Line is -1 until a word is placed, so the first word takes no space before it and never wraps,
  // however wide. Words of 5, 5 and 3 at 6 pixels a character in 70 pixels: 11 characters make 66
  // and fit, 15 would make 90, so there are 2 lines and the widest is 11.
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
