#include "toolkit/Form.h"

#include "platform/Platform.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"

#include <algorithm>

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
  if (Visible)
    Windows().Show(Handle());
  else if (HandleAllocated())
    Windows().Hide(FHandle);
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

void TForm::InsertControl(TControl& Control) {
  FControls.push_back(&Control);
}

void TForm::RemoveControl(TControl& Control) {
  std::erase(FControls, &Control);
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
