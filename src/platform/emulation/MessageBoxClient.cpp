/*
 * Paints the box from a finished style and layout, and lets pointer, keys and close requests set
 * one answer. The client does not close the window; the answer waits in FAnswer to be read by
 * whoever runs the box. Style and layout describe the buttons in the same order, so one index
 * serves for bounds, caption, answer, focus and press. SetWindow has to come before input, since
 * repaints and the pointer capture name the window.
 */
#include "platform/emulation/MessageBoxClient.h"

#include "platform/WindowsValues.h"
#include "platform/emulation/MessageBoxIcons.h"

using namespace WinValues;

// The icon is drawn once, on the same button-face colour that Paint fills the box with, so its
// corners blend in.
TMessageBoxClient::TMessageBoxClient(TWindowSystem& Windows, const TMessageBoxStyle& Style,
                                     const TMessageBoxLayout& Layout, std::string_view Text)
    : FWindows(Windows), FStyle(Style), FLayout(Layout), FText(Text),
      FIcon(MessageBoxIcons::Pixels(Style.Icon, Windows.SystemColor(TSystemColor::ButtonFace))),
      FFocused(Style.FirstFocus) {}

bool TMessageBoxClient::RawMessage(TWindowMessage&) {
  return false;
}

void TMessageBoxClient::Paint(TSurface& Surface, const TRect& Dirty) {
  Surface.FillRect(Dirty, FWindows.SystemColor(TSystemColor::ButtonFace));
  if (!FIcon.empty())
    Surface.DrawPixels({FLayout.Icon.Left, FLayout.Icon.Top},
                       {MessageBoxIcons::Size, MessageBoxIcons::Size, FIcon.data()});
  TFontSpec Font = MessageBoxLayout::TextFont();
  Font.Color = FWindows.SystemColor(TSystemColor::WindowText);
  Surface.DrawTextIn(FLayout.Text, FText, Font, MessageBoxLayout::TextLayout);

  Font.Color = FWindows.SystemColor(TSystemColor::ButtonText);
  constexpr TTextLayout CaptionLayout{THorzAlign::Center, TVertAlign::Center, TTextWrap::SingleLine,
                                      TPrefix::Accelerator};
  for (std::size_t I = 0; I < FLayout.Buttons.size(); ++I) {
    const TRect& Bounds = FLayout.Buttons[I];
    // An empty FPressed equals no index, so without a press every button is drawn up.
    const bool Pressed = FPressed == I && FPressedLook;
    Surface.DrawPushButton(Bounds, {.Pressed = Pressed, .Default = I == FFocused});
    // The caption one pixel down and right while pressed, as on the system's buttons.
    const std::int32_t Shift = Pressed ? 1 : 0;
    Surface.DrawTextIn(Bounds.Offset(Shift, Shift), FStyle.Buttons[I].Caption, Font, CaptionLayout);
    if (I == FFocused)
      Surface.DrawFocusRect({Bounds.Left + 4, Bounds.Top + 4, Bounds.Right - 4, Bounds.Bottom - 4});
  }
}

std::optional<std::size_t> TMessageBoxClient::ButtonAt(TPoint At) const {
  for (std::size_t I = 0; I < FLayout.Buttons.size(); ++I)
    if (FLayout.Buttons[I].Contains(At))
      return I;
  return std::nullopt;
}

void TMessageBoxClient::Repaint(std::size_t Button) {
  FWindows.Invalidate(FWindow, FLayout.Buttons[Button]);
}

// Both buttons are repainted, as the old one loses the default look and focus rectangle that the
// new one gains.
void TMessageBoxClient::Focus(std::size_t Button) {
  if (Button == FFocused)
    return;
  Repaint(FFocused);
  FFocused = Button;
  Repaint(FFocused);
}

void TMessageBoxClient::MoveFocus(std::int32_t Step) {
  const auto Count = static_cast<std::int32_t>(FLayout.Buttons.size());
  // Adding Count keeps the sum from going negative: of three buttons, a step back from 0 gives (0
  // - 1 + 3) % 3 = 2. The row must have at least one button.
  Focus(static_cast<std::size_t>((static_cast<std::int32_t>(FFocused) + Step + Count) % Count));
}

// Needs FPressed to know which button to repaint, so callers clear the look before they reset
// FPressed.
void TMessageBoxClient::SetPressedLook(bool Pressed) {
  if (!FPressed || FPressedLook == Pressed)
    return;
  FPressedLook = Pressed;
  Repaint(*FPressed);
}

void TMessageBoxClient::PointerMoved(TPoint At, TShiftState) {
  // Leaving the button only lifts its look; the press goes on, and coming back shows it pressed
  // again.
  if (FPressed)
    SetPressedLook(FLayout.Buttons[*FPressed].Contains(At));
}

void TMessageBoxClient::PointerButton(TMouseButton Button, TButtonAction Action, TPoint At,
                                      TShiftState) {
  if (Button != TMouseButton::Left)
    return;
  if (Action == TButtonAction::Down) {
    const std::optional<std::size_t> Hit = ButtonAt(At);
    if (!Hit)
      return;
    Focus(*Hit);
    FPressed = Hit;
    // Starts from false so that the next call sees a change and repaints.
    FPressedLook = false;
    SetPressedLook(true);
    FWindows.CapturePointer(FWindow);
    return;
  }
  if (!FPressed)
    return;
  // The press ends before the capture goes, which would otherwise cancel it first.
  const std::size_t Pressed = *FPressed;
  SetPressedLook(false);
  FPressed.reset();
  FWindows.ReleasePointer();
  // Uses the copied index, as FPressed is already empty. A release elsewhere leaves the box
  // unanswered.
  if (FLayout.Buttons[Pressed].Contains(At))
    FAnswer = FStyle.Buttons[Pressed].Answer;
}

void TMessageBoxClient::PointerLeft() {}

// Drops the press without an answer, so a later release does nothing.
void TMessageBoxClient::CaptureLost() {
  SetPressedLook(false);
  FPressed.reset();
}

// Returns true for the keys used here; others are reported as not handled.
bool TMessageBoxClient::KeyDown(std::uint16_t Key, TShiftState Shift) {
  switch (Key) {
  case VkReturn:
  case VkSpace:
    FAnswer = FStyle.Buttons[FFocused].Answer;
    return true;
  case VkEscape:
    FAnswer = FStyle.CloseAnswer;
    return true;
  case VkTab:
    MoveFocus(Shift.Shift ? -1 : 1);
    return true;
  case VkLeft:
  case VkUp:
    MoveFocus(-1);
    return true;
  case VkRight:
  case VkDown:
    MoveFocus(1);
    return true;
  default:
    return false;
  }
}

bool TMessageBoxClient::KeyChar(char32_t Char, TShiftState) {
  // Matches the typed character, not the key, and answers without moving the focus.
  const TMessageBoxButton* Button = AcceleratorButton(FStyle, Char);
  if (Button == nullptr)
    return false;
  FAnswer = Button->Answer;
  return true;
}

void TMessageBoxClient::CloseRequested() {
  FAnswer = FStyle.CloseAnswer;
}

bool TMessageBoxClient::QueryEndSession() {
  return true;
}

void TMessageBoxClient::EndSession(bool) {}
