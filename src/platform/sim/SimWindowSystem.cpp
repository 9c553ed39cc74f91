#include "platform/sim/SimWindowSystem.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t FrameBorder = 3;
constexpr std::int32_t TitleBar = 20;

bool Framed(const TWindowOptions& Options) {
  return Options.Frame != TWindowFrame::None;
}

std::uint32_t Packed(TColor Color) {
  return static_cast<std::uint32_t>(Color.R) << 16 | static_cast<std::uint32_t>(Color.G) << 8 |
         Color.B;
}

void ClearPixels(TSimWindow& Window) {
  const TRect Client = Window.ClientRect();
  Window.Pixels.assign(static_cast<std::size_t>(Client.Width() * Client.Height()),
                       Packed(Window.Options.Background));
}

// Draws on one window's client pixels, limited to what the surface may reach (the part being
// painted) and to the clip that the drawing code sets within it.
class TSimSurface : public TSurface {
 public:
  TSimSurface(TSimWindow& Window, const TRect& Reach)
      : FWindow(Window), FReach(Reach.Intersection(Window.ClientRect())), FClip(FReach) {}

  void SetClip(const TRect& Clip) override { FClip = Clip.Intersection(FReach); }

  void FillRect(const TRect& Rect, TColor Color) override {
    const TRect Area = Rect.Intersection(FClip);
    if (Area.IsEmpty())
      return;
    const std::int32_t Width = FWindow.ClientRect().Width();
    const std::uint32_t Value = Packed(Color);
    for (std::int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
      std::fill_n(FWindow.Pixels.begin() + Y * Width + Area.Left, Area.Width(), Value);
    std::erase_if(FWindow.Texts,
                  [&](const TSimTextRun& Run) { return Run.Bounds.Intersects(Area); });
  }

  void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                  const TTextLayout& Layout) override {
    const TRect Shown = Bounds.Intersection(FClip);
    if (Shown.IsEmpty())
      return;
    std::erase_if(FWindow.Texts, [&](const TSimTextRun& Run) { return Run.Bounds == Shown; });
    FWindow.Texts.push_back({Shown, std::string(Text), Font, Layout});
  }

 private:
  TSimWindow& FWindow;
  TRect FReach;
  TRect FClip;
};

} // namespace

TRect TSimWindow::ClientRect() const {
  const TRect& Outer = Options.Bounds;
  if (!Framed(Options))
    return TRect::FromSize(0, 0, Outer.Width(), Outer.Height());
  return TRect::FromSize(0, 0, std::max(0, Outer.Width() - 2 * FrameBorder),
                         std::max(0, Outer.Height() - 2 * FrameBorder - TitleBar));
}

TColor TSimWindow::PixelAt(TPoint ClientPoint) const {
  const TRect Area = ClientRect();
  if (!Area.Contains(ClientPoint))
    std::abort(); // the test asked for a pixel outside the client area
  const std::uint32_t Value =
      Pixels[static_cast<std::size_t>(ClientPoint.Y * Area.Width() + ClientPoint.X)];
  return {static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 8),
          static_cast<std::uint8_t>(Value)};
}

TPoint TSimWindow::ClientOrigin() const {
  const TRect& Outer = Options.Bounds;
  if (!Framed(Options))
    return {Outer.Left, Outer.Top};
  return {Outer.Left + FrameBorder, Outer.Top + FrameBorder + TitleBar};
}

TSimWindowSystem::TSimWindowSystem(TSimJournal& Journal) : FJournal(Journal) {}

void TSimWindowSystem::SetScreen(const TRect& Screen, const TRect& WorkArea) {
  FScreen = Screen;
  FWorkArea = WorkArea;
}

bool TSimWindowSystem::AdvanceToNextEvent(std::uint64_t Limit) {
  std::uint64_t Next = std::numeric_limits<std::uint64_t>::max();
  for (const auto& [Id, Timer] : FTimers)
    Next = std::min(Next, Timer.Due);
  if (!FActions.empty())
    Next = std::min(Next, FActions.begin()->first);
  if (Next > Limit) {
    if (Limit != std::numeric_limits<std::uint64_t>::max())
      FNow = std::max(FNow, Limit);
    return false;
  }
  FNow = std::max(FNow, Next);
  for (auto& [Id, Timer] : FTimers) {
    if (Timer.Due > FNow)
      continue;
    Timer.Signalled = true;
    while (Timer.Due <= FNow)
      Timer.Due += Timer.Interval;
  }
  while (!FActions.empty() && FActions.begin()->first <= FNow) {
    auto Action = std::move(FActions.begin()->second);
    FActions.erase(FActions.begin());
    Action();
  }
  return true;
}

void TSimWindowSystem::At(std::uint64_t Time, std::function<void()> Action) {
  FActions.emplace(Time, std::move(Action));
}

void TSimWindowSystem::RequestClose(TWindowHandle Window) {
  PostWindowMessage(Window, {WinValues::WmClose, 0, 0, 0});
}

void TSimWindowSystem::EndSession() {
  // Windows sends both to every top-level window and waits for each answer.
  const std::vector<TWindowHandle> Windows = FStacking;
  for (TWindowHandle Handle : Windows) {
    if (!Exists(Handle) || Get(Handle).Client == nullptr)
      continue;
    TWindowMessage Query{WinValues::WmQueryEndSession, 0, 0, 0};
    DeliverMessage(*Get(Handle).Client, Query);
  }
  for (TWindowHandle Handle : Windows) {
    if (!Exists(Handle) || Get(Handle).Client == nullptr)
      continue;
    TWindowMessage Ending{WinValues::WmEndSession, 1, 0, 0};
    DeliverMessage(*Get(Handle).Client, Ending);
  }
}

TWindowHandle TSimWindowSystem::CreateForeignWindow(const TWindowOptions& Options) {
  const TWindowHandle Handle = Add(Options, nullptr);
  Show(Handle);
  return Handle;
}

const TSimWindow& TSimWindowSystem::Window(TWindowHandle Window) const {
  const auto Found = FWindows.find(Window);
  if (Found == FWindows.end())
    std::abort(); // the test asked for a window that does not exist
  return Found->second;
}

TSimWindow& TSimWindowSystem::Get(TWindowHandle Window) {
  return const_cast<TSimWindow&>(std::as_const(*this).Window(Window));
}

std::string TSimWindowSystem::TextAt(TWindowHandle Window, TPoint ClientPoint) const {
  const auto& Texts = this->Window(Window).Texts;
  for (auto Run = Texts.rbegin(); Run != Texts.rend(); ++Run)
    if (Run->Bounds.Contains(ClientPoint))
      return Run->Text;
  return "";
}

void TSimWindowSystem::SetMessageBoxAnswer(
    std::function<std::int32_t(const TSimMessageBox&)> Answer) {
  FMessageBoxAnswer = std::move(Answer);
}

TWindowHandle TSimWindowSystem::Add(const TWindowOptions& Options, TWindowClient* Client) {
  const auto Handle = static_cast<TWindowHandle>(++FLastWindow);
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
  const bool OnTop = Get(Window).Options.Stacking == TWindowStacking::StaysOnTop;
  auto Place = FStacking.begin();
  if (!OnTop)
    Place = std::find_if(FStacking.begin(), FStacking.end(), [this](TWindowHandle Other) {
      return Get(Other).Options.Stacking != TWindowStacking::StaysOnTop;
    });
  FStacking.insert(Place, Window);
}

TWindowHandle TSimWindowSystem::CreateTopWindow(const TWindowOptions& Options,
                                                TWindowClient& Client) {
  return Add(Options, &Client);
}

void TSimWindowSystem::DestroyTopWindow(TWindowHandle Window) {
  Get(Window); // must exist
  FWindows.erase(Window);
  std::erase(FStacking, Window);
  std::erase_if(FPosted, [Window](const TPosted& Posted) { return Posted.Window == Window; });
}

void TSimWindowSystem::SetCaption(TWindowHandle Window, std::string_view Caption) {
  Get(Window).Options.Caption = Caption;
}

void TSimWindowSystem::Show(TWindowHandle Window) {
  TSimWindow& Shown = Get(Window);
  if (Shown.Visible)
    return;
  Shown.Visible = true;
  Shown.Invalid = Shown.ClientRect();
}

void TSimWindowSystem::Hide(TWindowHandle Window) {
  Get(Window).Visible = false;
}

bool TSimWindowSystem::IsVisible(TWindowHandle Window) const {
  return this->Window(Window).Visible;
}

void TSimWindowSystem::BringToFront(TWindowHandle Window) {
  Raise(Window);
}

TRect TSimWindowSystem::Bounds(TWindowHandle Window) const {
  return this->Window(Window).Options.Bounds;
}

void TSimWindowSystem::SetBounds(TWindowHandle Window, const TRect& Bounds) {
  TSimWindow& Moved = Get(Window);
  const bool Resized = Bounds.Width() != Moved.Options.Bounds.Width() ||
                       Bounds.Height() != Moved.Options.Bounds.Height();
  Moved.Options.Bounds = Bounds;
  if (!Resized)
    return;
  ClearPixels(Moved);
  Moved.Texts.clear();
  Moved.Invalid = Moved.ClientRect();
}

void TSimWindowSystem::Invalidate(TWindowHandle Window, const TRect& Rect) {
  TSimWindow& Target = Get(Window);
  Target.Invalid = Target.Invalid.Union(Rect.Intersection(Target.ClientRect()));
}

TTimerId TSimWindowSystem::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  if (FTimers.size() >= FTimerLimit)
    return TTimerId::None;
  const auto Id = static_cast<TTimerId>(++FLastTimer);
  FTimers.emplace(Id, TTimer{IntervalMs, FNow + IntervalMs, false, &Client});
  return Id;
}

void TSimWindowSystem::StopTimer(TTimerId Timer) {
  FTimers.erase(Timer);
}

bool TSimWindowSystem::SomethingWaits() const {
  if (!FPosted.empty() || FQuitPosted)
    return true;
  for (const auto& [Handle, Window] : FWindows)
    if (Window.Visible && Window.Client != nullptr && !Window.Invalid.IsEmpty())
      return true;
  return std::any_of(FTimers.begin(), FTimers.end(),
                     [](const auto& Entry) { return Entry.second.Signalled; });
}

// Windows' order: posted messages, then the quit flag, then paints, then timers.
TDispatchResult TSimWindowSystem::DispatchNext() {
  if (!FPosted.empty()) {
    TPosted Posted = FPosted.front();
    FPosted.pop_front();
    if (Exists(Posted.Window) && Get(Posted.Window).Client != nullptr)
      DeliverMessage(*Get(Posted.Window).Client, Posted.Message);
    return TDispatchResult::Dispatched;
  }
  if (FQuitPosted) {
    FQuitPosted = false;
    return TDispatchResult::Quit;
  }
  if (DispatchPaint() || DispatchTimer())
    return TDispatchResult::Dispatched;
  return TDispatchResult::Empty;
}

bool TSimWindowSystem::DispatchPaint() {
  for (TWindowHandle Handle : FStacking) {
    TSimWindow& Window = Get(Handle);
    if (!Window.Visible || Window.Client == nullptr || Window.Invalid.IsEmpty())
      continue;
    const TRect Dirty = Window.Invalid;
    Window.Invalid = {};
    TWindowMessage Message{WinValues::WmPaint, 0, 0, 0};
    if (!Window.Client->RawMessage(Message)) {
      TSimSurface Surface(Window, Dirty);
      Window.Client->Paint(Surface, Dirty);
    }
    return true;
  }
  return false;
}

bool TSimWindowSystem::DispatchTimer() {
  for (auto& [Id, Timer] : FTimers) {
    if (!Timer.Signalled)
      continue;
    Timer.Signalled = false;
    Timer.Client->TimerTick(); // may stop or start timers
    return true;
  }
  return false;
}

void TSimWindowSystem::WaitForMessage() {
  while (!SomethingWaits()) {
    if (FOnIdle) {
      FOnIdle();
      if (SomethingWaits())
        return;
    }
    if (!AdvanceToNextEvent(std::numeric_limits<std::uint64_t>::max()))
      throw TSimStalled{};
  }
}

void TSimWindowSystem::PostQuit(int) {
  FQuitPosted = true;
}

void TSimWindowSystem::PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) {
  FPosted.push_back({Window, Message});
}

std::int32_t TSimWindowSystem::ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                              std::string_view Caption, std::uint32_t Style) {
  const TSimMessageBox Shown{Owner, std::string(Text), std::string(Caption), Style};
  FMessageBoxes.push_back(Shown);
  FJournal.Add("message box: " + Shown.Caption + ": " + Shown.Text);
  return FMessageBoxAnswer ? FMessageBoxAnswer(Shown) : WinValues::IdOk;
}
