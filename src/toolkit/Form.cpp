#include "toolkit/Form.h"

#include "platform/Platform.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"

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

TForm::TForm() = default;

TForm::~TForm() {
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
  return HandleAllocated() ? Windows().Bounds(FHandle) : FBounds;
}

void TForm::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width,
                      std::int32_t Height) {
  FBounds = TRect::FromSize(Left, Top, Width, Height);
  if (HandleAllocated())
    Windows().SetBounds(FHandle, FBounds);
}

TWindowHandle TForm::Handle() {
  if (!HandleAllocated()) {
    TWindowOptions Options;
    Options.Caption = FCaption;
    Options.Bounds = FBounds;
    Options.Frame = FrameOf(FBorderStyle);
    Options.Stacking =
        FFormStyle == TFormStyle::StayOnTop ? TWindowStacking::StaysOnTop : TWindowStacking::Normal;
    Options.Background = FColor;
    FHandle = Windows().CreateTopWindow(Options, *this);
  }
  return FHandle;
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

void TForm::Close() {
  TCloseAction Action = TCloseAction::Hide;
  if (OnClose)
    OnClose(this, Action);
  if (Action == TCloseAction::None)
    return;
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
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
  for (TControl** Held : {&FHover, &FPressed, &FClicking})
    if (*Held == &Control)
      *Held = nullptr;
}

TControl* TForm::ControlAt(TPoint At) const {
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
}

void TForm::ShowPointerShape() {
  const TControl* Shaping = FPressed != nullptr ? FPressed : FHover;
  const bool Hand = Shaping != nullptr && Shaping->Cursor() == TCursor::HandPoint;
  Windows().SetPointerShape(Handle(), Hand ? TPointerShape::Hand : TPointerShape::Arrow);
}

void TForm::PointerMoved(TPoint At, TShiftState Shift) {
  ReportErrors([&] {
    FPointer = At;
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
  // A release without its press here (pressed elsewhere) goes to the control under the pointer.
  const bool Held = (FButtonsDown & BitOf(Button)) != 0;
  TControl* Target = Held ? FPressed : ControlAt(At);
  FButtonsDown &= ~BitOf(Button);
  if (FButtonsDown == 0 && Held) {
    FPressed = nullptr;
    Windows().ReleasePointer();
  }
  if (Target == nullptr)
    return;
  const TPoint Local = Within(*Target, At);
  if (Button == TMouseButton::Left && std::exchange(FClicking, nullptr) == Target &&
      Target->BoundsRect().Contains(At))
    Target->Click();
  Target->MouseUp(Button, Shift, Local);
}

void TForm::PointerLeft() {
  ReportErrors([this] {
    if (FPressed == nullptr)
      SetHover(nullptr);
  });
}

void TForm::CaptureLost() {
  // The buttons still held get their releases now: a press must never stay without one.
  ReportErrors([this] {
    for (const TMouseButton Button :
         {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle})
      if ((FButtonsDown & BitOf(Button)) != 0) {
        FClicking = nullptr;
        ButtonUp(Button, FPointer, {});
      }
  });
}

bool TForm::WndProc(TWindowMessage&) {
  return false;
}

bool TForm::RawMessage(TWindowMessage& Message) {
  bool Handled = true;
  ReportErrors([&] { Handled = WndProc(Message); });
  return Handled;
}

void TForm::Paint(TSurface& Surface, const TRect& Dirty) {
  ReportErrors([&] {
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
