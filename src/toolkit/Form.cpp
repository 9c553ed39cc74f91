#include "toolkit/Form.h"

#include "platform/Platform.h"
#include "platform/WindowsValues.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/FocusControl.h"

#include <algorithm>
#include <utility>

namespace {

TWindowSystem& Windows() {
  return ThePlatform().WindowSystem();
}

TWindowFrame FrameOf(TFormBorderStyle Style) {
  switch (Style) {
  case TFormBorderStyle::None:
    return TWindowFrame::None;
  case TFormBorderStyle::Dialog:
    return TWindowFrame::Dialog;
  case TFormBorderStyle::Sizeable:
    break;
  }
  return TWindowFrame::Sizeable;
}

} // namespace

TForm::TForm() {
  // The font description's default face and height, with faces of about its width to take where it
  // is missing (a wider one would not fit the texts laid out for it).
  FFont.Substitutes = {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};
  FFont.Color = Windows().SystemColor(TSystemColor::WindowText);
}

TForm::~TForm() {
  // By the time a base class's destructor runs, FControls and the other members are gone, so the
  // components are destroyed here, while the form is still whole.
  DestroyComponents();
  if (HandleAllocated())
    Windows().DestroyTopWindow(FHandle);
}

void TForm::SetCaption(const std::string& Caption) {
  FCaption = Caption;
  if (HandleAllocated())
    Windows().SetCaption(FHandle, FCaption);
}

void TForm::SetColor(TColor Color) {
  FColor = Color;
  InvalidateRect(TRect::FromSize(0, 0, Width(), Height()));
}

void TForm::SetIcon(std::string_view ResourceName) {
  FIcon = Windows().LoadIconResource(ResourceName);
}

TRect TForm::BoundsRect() const {
  // Once there is a window its own answer counts, since it can be moved without SetBounds; FBounds
  // is then only the last size asked for.
  return HandleAllocated() ? Windows().Bounds(FHandle) : FBounds;
}

void TForm::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width,
                      std::int32_t Height) {
  FBounds = TRect::FromSize(Left, Top, Width, Height);
  if (HandleAllocated())
    Windows().SetBounds(FHandle, FBounds);
}

TWindowOptions TForm::Options() const {
  // These are read when the window is made. A border or form style set later is only stored and
  // does not change an existing window.
  TWindowOptions Options;
  Options.Caption = FCaption;
  Options.Bounds = FBounds;
  Options.Frame = FrameOf(FBorderStyle);
  Options.Stacking =
      FFormStyle == TFormStyle::StayOnTop ? TWindowStacking::StaysOnTop : TWindowStacking::Normal;
  Options.Background = FColor;
  // Any other form stays in front of the main form and has no taskbar button of its own.
  TForm* Main = Application != nullptr ? Application->MainForm() : nullptr;
  // The main form gets no owner, which also ends the recursion: Handle of another form calls
  // Options, which may make the main form's window first.
  if (Main != nullptr && Main != this) {
    Options.Owner = Main->Handle();
    Options.Taskbar = TTaskbarButton::None;
  }
  return Options;
}

TWindowHandle TForm::Handle() {
  if (!HandleAllocated())
    FHandle = Windows().CreateTopWindow(Options(), *this);
  return FHandle;
}

void TForm::SetClientSize(std::int32_t Width, std::int32_t Height) {
  // The frame's thickness depends on the border style, so the style has to be set before the
  // client size for the two to agree.
  const TRect Outer = Windows().BoundsForClient(Options(), TRect::FromSize(0, 0, Width, Height));
  SetBounds(Left(), Top(), Outer.Width(), Outer.Height());
}

void TForm::SetEnabled(bool Enabled) {
  Windows().SetEnabled(Handle(), Enabled);
  // A disabled window hears nothing of the pointer, so nothing on it stays under the pointer.
  if (!Enabled && FPressed == nullptr)
    SetHover(nullptr);
}

bool TForm::Visible() const {
  return HandleAllocated() && Windows().IsVisible(FHandle);
}

void TForm::SetVisible(bool Visible) {
  if (!Visible) {
    if (HandleAllocated())
      Windows().Hide(FHandle);
    return;
  }
  // Centring happens only on the way from hidden to shown, so a second Show does not move a form
  // the user has dragged away. On a 1920 by 1080 screen at 0, 0, a form of 320 by 240 goes to 800,
  // 420.
  if (FPosition != TPosition::Designed && !this->Visible()) {
    const TRect Screen = Windows().ScreenRect();
    SetBounds(Screen.Left + (Screen.Width() - Width()) / 2,
              Screen.Top + (Screen.Height() - Height()) / 2, Width(), Height());
  }
  Windows().Show(Handle());
}

void TForm::BringToFront() {
  Windows().BringToFront(Handle());
}

void TForm::Minimize() {
  if (HandleAllocated())
    Windows().Minimize(FHandle);
}

bool TForm::Minimized() const {
  return HandleAllocated() && Windows().IsMinimized(FHandle);
}

void TForm::Close() {
  if (FModal) {
    FModalResult = WinValues::IdCancel; // the showing's end runs the close handler
    return;
  }
  if (!CloseAllowed())
    return;
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

bool TForm::CloseAllowed() {
  // Without a handler the action stays Hide, so closing is allowed.
  TCloseAction Action = TCloseAction::Hide;
  if (OnClose)
    OnClose(this, Action);
  return Action != TCloseAction::None;
}

std::int32_t TForm::ShowModal() {
  const std::vector<TForm*> Disabled = Application->DisableOtherForms(*this);
  FModal = true;
  FModalResult = 0;
  try {
    // Each showing starts with the focus on the first control in tab order, wherever the last one
    // left it.
    const std::vector<TFocusControl*> Order = TabOrder();
    SetActiveControl(Order.empty() ? nullptr : Order.front());
    Show();
    BringToFront();
    // The result is looked at only between messages, so a handler that sets it runs to its end
    // before the form closes.
    do {
      Application->HandleMessage();
      // When the application ends, the close handler is not asked, so it cannot keep the loop
      // running.
      if (Application->Terminated())
        FModalResult = WinValues::IdCancel;
      else if (FModalResult != 0 && !CloseAllowed())
        FModalResult = 0; // the handler keeps the form open
    } while (FModalResult == 0);
  } catch (...) {
    // The error of a close handler goes to the caller, but not with the other forms disabled.
    EndModal(Disabled);
    throw;
  }
  EndModal(Disabled);
  return FModalResult;
}

void TForm::EndModal(const std::vector<TForm*>& Disabled) {
  // The others first, so that the window system gives the activation back to them.
  Application->EnableForms(Disabled);
  Hide();
  FModal = false;
  // The forms uncovered under a still pointer hear of it now, after painting what the dialog
  // uncovered: the control under the pointer lights up again on top of the fresh paint.
  for (TForm* Form : Disabled) {
    Windows().UpdateNow(Form->Handle());
    Windows().ResendPointer(Form->Handle());
  }
}

void TForm::DoCreate() {
  ReportErrors([this] {
    if (OnCreate)
      OnCreate(this);
  });
}

void TForm::InvalidateRect(const TRect& Rect) {
  if (HandleAllocated())
    Windows().Invalidate(FHandle, Rect);
}

void TForm::Update() {
  if (HandleAllocated())
    Windows().UpdateNow(FHandle);
}

void TForm::InsertControl(TControl& Control) {
  FControls.push_back(&Control);
}

void TForm::RemoveControl(TControl& Control) {
  std::erase(FControls, &Control);
  // Later pointer and key events go through these pointers, so none may go on naming a control
  // that has left the form.
  for (TControl** Held : {&FHover, &FPressed, &FClicking})
    if (*Held == &Control)
      *Held = nullptr;
  if (FActive == &Control)
    FActive = nullptr;
}

TPoint TForm::MeasureText(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                          std::int32_t WrapWidth) const {
  return Windows().MeasureText(Text, Font, Layout, WrapWidth);
}

void TForm::SetActiveControl(TFocusControl* Control) {
  // Setting the same control again repaints nothing. Null is allowed and leaves no control
  // focused.
  if (Control == FActive)
    return;
  FActive = Control;
  // Every button's look may change: the focused one answers Enter.
  for (TControl* Any : FControls)
    if (dynamic_cast<TFocusControl*>(Any) != nullptr)
      Any->Invalidate();
}

std::vector<TFocusControl*> TForm::TabOrder() const {
  std::vector<TFocusControl*> Order;
  for (TControl* Control : FControls)
    if (auto* Focusable = dynamic_cast<TFocusControl*>(Control); Focusable && Focusable->Visible())
      Order.push_back(Focusable);
  // The sort is stable, so controls with equal numbers keep the order in which they were inserted.
  // As the number starts at 0, a form that sets none is tabbed through in that order.
  std::stable_sort(Order.begin(), Order.end(), [](const TFocusControl* A, const TFocusControl* B) {
    return A->TabOrder() < B->TabOrder();
  });
  return Order;
}

TFocusControl* TForm::EnterTarget() const {
  // A focused control that is not a button leaves Enter to the default button; if several are
  // default, the first in tab order gets it.
  if (FActive != nullptr && FActive->IsButton())
    return FActive;
  for (TFocusControl* Control : TabOrder())
    if (Control->IsDefault())
      return Control;
  return nullptr;
}

void TForm::MoveFocus(bool Forward) {
  const std::vector<TFocusControl*> Order = TabOrder();
  if (Order.empty())
    return;
  const auto At = std::find(Order.begin(), Order.end(), FActive);
  const std::ptrdiff_t Count = static_cast<std::ptrdiff_t>(Order.size());
  // With no focused control in the list, the start is chosen so that the step below lands on the
  // first control going forward (-1 to 0) and on the last going back (0 to -1, which wraps).
  std::ptrdiff_t Index = At == Order.end() ? (Forward ? -1 : 0) : At - Order.begin();
  // The remainder of a negative number is negative in C++, hence the added Count. With three
  // controls, forward from 2 gives 3 and wraps to 0; back from 0 gives -1, then 2.
  Index = ((Index + (Forward ? 1 : -1)) % Count + Count) % Count;
  SetActiveControl(Order[static_cast<std::size_t>(Index)]);
}

TControl* TForm::ControlAt(TPoint At) const {
  // Controls are painted from first to last, so the search runs backwards to find the one seen on
  // top.
  for (auto Control = FControls.rbegin(); Control != FControls.rend(); ++Control)
    if ((*Control)->Visible() && (*Control)->BoundsRect().Contains(At))
      return *Control;
  return nullptr;
}

namespace {

TPoint Within(const TControl& Control, TPoint At) {
  return {At.X - Control.BoundsRect().Left, At.Y - Control.BoundsRect().Top};
}

unsigned BitOf(TMouseButton Button) {
  return 1u << static_cast<unsigned>(Button);
}

} // namespace

void TForm::SetHover(TControl* Control) {
  if (Control == FHover)
    return;
  TControl* Left = std::exchange(FHover, Control);
  if (Left != nullptr)
    Left->MouseLeave();
  // The leave handler may have changed what is under the pointer; enter the one still there.
  if (FHover == Control && Control != nullptr)
    Control->MouseEnter();
  // The pointer's leave matters only to what hears it: over the bare skin nothing watches.
  const bool Watch = FHover != nullptr && FHover->HearsLeave();
  if (Watch != FWatchingLeave && HandleAllocated()) {
    FWatchingLeave = Watch;
    Windows().WatchPointerLeave(FHandle, Watch);
  }
}

void TForm::ShowPointerShape() {
  // During a press the pressed control decides the shape, even when the pointer is over another
  // one.
  const TControl* Shaping = FPressed != nullptr ? FPressed : FHover;
  const bool Hand = Shaping != nullptr && Shaping->Cursor() == TCursor::HandPoint;
  Windows().SetPointerShape(Handle(), Hand ? TPointerShape::Hand : TPointerShape::Arrow);
}

void TForm::PointerMoved(TPoint At, TShiftState Shift) {
  ReportErrors([&] {
    FPointer = At;
    // The hover follows the pointer during a press too, though the move itself goes to the pressed
    // control. Its local position can then be negative or beyond its size.
    SetHover(ControlAt(At));
    ShowPointerShape();
    if (TControl* Target = FPressed != nullptr ? FPressed : FHover)
      Target->MouseMove(Shift, Within(*Target, At));
  });
}

void TForm::PointerButton(TMouseButton Button, TButtonAction Action, TPoint At, TShiftState Shift) {
  ReportErrors([&] {
    FPointer = At;
    if (Action == TButtonAction::Down)
      ButtonDown(Button, At, Shift);
    else
      ButtonUp(Button, At, Shift);
  });
}

void TForm::ButtonDown(TMouseButton Button, TPoint At, TShiftState Shift) {
  // Only the first button down picks the target; further buttons go to the same control wherever
  // they are pressed. The pointer is captured even over bare form, so that the release comes back
  // here and clears the button's bit.
  if (FButtonsDown == 0) {
    FPressed = ControlAt(At);
    Windows().CapturePointer(Handle());
  }
  FButtonsDown |= BitOf(Button);
  if (FPressed == nullptr)
    return;
  if (Button == TMouseButton::Left)
    FClicking = FPressed;
  FPressed->MouseDown(Button, Shift, Within(*FPressed, At));
}

void TForm::ButtonUp(TMouseButton Button, TPoint At, TShiftState Shift) {
  // A release without its press here (pressed elsewhere, or cancelled) is no one's.
  if ((FButtonsDown & BitOf(Button)) == 0)
    return;
  // The target is kept aside because the last release clears FPressed. The button's bit goes
  // before ReleasePointer, so that a CaptureLost caused by it finds nothing held and cancels
  // nothing.
  TControl* Target = FPressed;
  FButtonsDown &= ~BitOf(Button);
  if (FButtonsDown == 0) {
    FPressed = nullptr;
    Windows().ReleasePointer();
  }
  if (Target == nullptr)
    return;
  // Worked out before Click, whose handler may move the control.
  const TPoint Local = Within(*Target, At);
  // A left release clears FClicking whether or not it makes a click; the release of another button
  // leaves it alone. Click comes before MouseUp.
  if (Button == TMouseButton::Left && std::exchange(FClicking, nullptr) == Target &&
      Target->BoundsRect().Contains(At))
    Target->Click();
  Target->MouseUp(Button, Shift, Local);
}

void TForm::PointerLeft() {
  ReportErrors([this] {
    // While a button is held the hover stays as it is.
    if (FPressed == nullptr)
      SetHover(nullptr);
  });
}

void TForm::CaptureLost() {
  // Our own release of the capture finds no button held. Otherwise the presses still held end
  // here, each once, without a click; their real releases come later as no one's.
  if (FButtonsDown == 0)
    return;
  TControl* Target = std::exchange(FPressed, nullptr);
  const unsigned Held = std::exchange(FButtonsDown, 0u);
  FClicking = nullptr;
  if (Target == nullptr)
    return;
  // The loss of the capture brings no position, so each cancel gets the last one seen.
  for (const TMouseButton Button : {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle})
    if ((Held & BitOf(Button)) != 0)
      ReportErrors([&] { Target->MouseCancel(Button, {}, Within(*Target, FPointer)); });
  ReportErrors([this] { ShowPointerShape(); });
}

bool TForm::WndProc(TWindowMessage&) {
  return false;
}

bool TForm::RawMessage(TWindowMessage& Message) {
  // A WndProc that raises an error counts as having handled the message.
  bool Handled = true;
  ReportErrors([&] { Handled = WndProc(Message); });
  return Handled;
}

void TForm::Paint(TSurface& Surface, const TRect& Dirty) {
  ReportErrors([&] {
    // The background goes first and the controls follow, bottom to top, so later ones cover
    // earlier ones. Each canvas starts at its control's corner and is clipped to the part of the
    // control that needs painting.
    TCanvas Background(Surface, {0, 0}, Dirty);
    Background.FillRect(Dirty, FColor);
    for (TControl* Control : FControls) {
      const TRect& Bounds = Control->BoundsRect();
      if (!Control->Visible() || !Bounds.Intersects(Dirty))
        continue;
      TCanvas Canvas(Surface, {Bounds.Left, Bounds.Top}, Bounds.Intersection(Dirty));
      Control->Paint(Canvas);
    }
  });
}

bool TForm::KeyDown(std::uint16_t Key, TShiftState Shift) {
  // If handling raises an error the key counts as unused, and so does its character in KeyChar.
  bool Used = false;
  ReportErrors([&] { Used = HandleKey(Key, Shift); });
  FKeyUsed = Used;
  return Used;
}

bool TForm::HandleKey(std::uint16_t Key, TShiftState Shift) {
  using namespace WinValues;
  const std::vector<TFocusControl*> Order = TabOrder();
  // Without a visible focus control no key is used, not even Tab.
  if (Order.empty())
    return false;
  auto Find = [&](auto Which) -> TFocusControl* {
    for (TFocusControl* Control : Order)
      if (Which(Control))
        return Control;
    return nullptr;
  };
  switch (Key) {
  case VkTab:
    if (Shift.Alt || Shift.Ctrl)
      return false;
    MoveFocus(!Shift.Shift);
    return true;
  case VkSpace:
    // Alt+Space is left to the window system, which opens the window menu with it.
    if (FActive == nullptr || Shift.Alt)
      return false;
    FActive->Activate();
    return true;
  case VkReturn:
  case VkEscape: {
    TFocusControl* Target = Key == VkReturn
                                ? EnterTarget()
                                : Find([](TFocusControl* Control) { return Control->IsCancel(); });
    if (Target == nullptr)
      return false;
    Target->Activate();
    return true;
  }
  default:
    break;
  }
  // The key codes of letters and digits equal their ASCII capitals, which is why Key can be
  // compared with Accelerator below.
  if (Shift.Ctrl || !((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')))
    return false;
  // An empty accelerator equals no key. When two controls share a letter, the first in tab order
  // gets it.
  TFocusControl* Target = Find(
      [Key](TFocusControl* Control) { return Control->Accelerator() == static_cast<char>(Key); });
  if (Target == nullptr)
    return false;
  // The focus moves before the action, so the control's handler already finds it focused.
  SetActiveControl(Target);
  Target->Activate();
  return true;
}

bool TForm::KeyChar(char32_t, TShiftState) {
  // Reading the flag clears it, so one used key holds back one character at most.
  return std::exchange(FKeyUsed, false);
}

void TForm::CloseRequested() {
  ReportErrors([this] { Close(); });
}

bool TForm::QueryEndSession() {
  return true;
}

void TForm::EndSession(bool Ending) {
  // The session ends under the program: the loop stops without the close sequence.
  if (Ending)
    Application->Terminate();
}
