#pragma once
// The message box's window: it paints the box and turns keys and pointer input into the
// answer.
// Implements: Enter and Space press the focused button; Esc and the close box answer the
// style's close answer; Tab, Shift+Tab and the arrow keys move the focus among the buttons
// (round the row), which makes the focused one the default; a button's accelerator answers at
// once; a press and a release on the same button answer it, as a push button does (it looks
// pressed only while the pointer is over it, and takes the focus on the press).
// Leaves out: the hot look (the classic buttons have none), a Space held down looking pressed
// (it answers as it goes down), and copying the text with Ctrl+C.

#include "platform/WindowSystem.h"
#include "platform/emulation/MessageBoxLayout.h"
#include "platform/emulation/MessageBoxStyle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TMessageBoxClient : public TWindowClient {
 public:
  // `Windows`, `Style` and `Layout` outlive the client.
  TMessageBoxClient(TWindowSystem& Windows, const TMessageBoxStyle& Style,
                    const TMessageBoxLayout& Layout, std::string_view Text);

  // The box's window, once made.
  void SetWindow(TWindowHandle Box) { FWindow = Box; }
  // The button id answered, or 0 while none is.
  std::int32_t Answer() const { return FAnswer; }
  std::size_t Focused() const { return FFocused; }

  bool RawMessage(TWindowMessage& Message) override;
  void Paint(TSurface& Surface, const TRect& Dirty) override;
  void PointerMoved(TPoint At, TShiftState Shift) override;
  void PointerButton(TMouseButton Button, TButtonAction Action, TPoint At,
                     TShiftState Shift) override;
  void PointerLeft() override;
  void CaptureLost() override;
  bool KeyDown(std::uint16_t Key, TShiftState Shift) override;
  bool KeyChar(char32_t Char, TShiftState Shift) override;
  void CloseRequested() override;
  bool QueryEndSession() override;
  void EndSession(bool Ending) override;

 private:
  std::optional<std::size_t> ButtonAt(TPoint At) const;
  void Focus(std::size_t Button);
  // One step along the row, forwards or back, round its ends.
  void MoveFocus(std::int32_t Step);
  void SetPressedLook(bool Pressed);
  void Repaint(std::size_t Button);

  TWindowSystem& FWindows;
  const TMessageBoxStyle& FStyle;
  const TMessageBoxLayout& FLayout;
  std::string FText;
  std::vector<std::uint32_t> FIcon;
  TWindowHandle FWindow = TWindowHandle::None;
  std::size_t FFocused;
  std::optional<std::size_t> FPressed; // the button the pointer went down on
  bool FPressedLook = false;           // the pointer is still over it
  std::int32_t FAnswer = 0;
};
