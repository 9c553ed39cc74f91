/*
 * Packs input and window events into the number, wParam and lParam of window messages, without
 * sending them or keeping any state. Pointer messages share HeldFlags for wParam and PackPoint for
 * the position, and key messages share KeyBits for lParam. The receiver unpacks the same bits, so
 * a change of layout here must be matched in the decoder.
 */
#include "platform/emulation/MessageEncoder.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"

namespace {

using namespace WinValues;

std::uintptr_t HeldFlags(TShiftState Held) {
  return (Held.Shift ? MkShift : 0) | (Held.Ctrl ? MkControl : 0) | (Held.Left ? MkLButton : 0) |
         (Held.Right ? MkRButton : 0) | (Held.Middle ? MkMButton : 0);
}

// Middle leaves the switch for the last return, so every path gives a message number.
std::uint32_t ButtonMsg(TMouseButton Button, TButtonAction Action) {
  const bool Down = Action == TButtonAction::Down;
  switch (Button) {
  case TMouseButton::Left:
    return Down ? WmLButtonDown : WmLButtonUp;
  case TMouseButton::Right:
    return Down ? WmRButtonDown : WmRButtonUp;
  case TMouseButton::Middle:
    break;
  }
  return Down ? WmMButtonDown : WmMButtonUp;
}

// A key message's lParam: a repeat count of one, bit 29 when Alt is held, and bits 30 and 31
// (the key was down, and now goes up) for the release. No scan code: nothing reads it.
std::intptr_t KeyBits(bool Alt, bool Release) {
  // A plain press gives 1, a press with Alt 0x20000001, and a plain release 0xC0000001.
  const std::uint32_t Bits = 1u | (Alt ? 1u << 29 : 0u) | (Release ? 0xC0000000u : 0u);
  // Going through the unsigned type keeps the upper half zero where pointers have 64 bits; a
  // direct signed conversion would spread bit 31 over it on a release.
  return static_cast<std::intptr_t>(std::uintptr_t{Bits});
}

} // namespace

TWindowMessage PointerMoveMessage(TPoint At, TShiftState Held) {
  return {WmMouseMove, HeldFlags(Held), PackPoint(At), 0};
}

TWindowMessage PointerButtonMessage(TMouseButton Button, TButtonAction Action, TPoint At,
                                    TShiftState Held) {
  return {ButtonMsg(Button, Action), HeldFlags(Held), PackPoint(At), 0};
}

TWindowMessage PointerLeaveMessage() {
  return {WmMouseLeave, 0, 0, 0};
}

TWindowMessage CaptureChangedMessage(TWindowHandle Gainer) {
  return {WmCaptureChanged, 0, static_cast<std::intptr_t>(Gainer), 0};
}

TWindowMessage CloseMessage() {
  return {WmClose, 0, 0, 0};
}

TWindowMessage QueryEndSessionMessage() {
  return {WmQueryEndSession, 0, 0, 0};
}

TWindowMessage EndSessionMessage(bool Ending) {
  return {WmEndSession, Ending ? 1u : 0u, 0, 0};
}

// Alt picks the message number and sets bit 29 together, so the two agree.
TWindowMessage KeyDownMessage(std::uint16_t Key, bool Alt) {
  return {Alt ? WmSysKeyDown : WmKeyDown, Key, KeyBits(Alt, false), 0};
}

TWindowMessage KeyUpMessage(std::uint16_t Key, bool Alt) {
  return {Alt ? WmSysKeyUp : WmKeyUp, Key, KeyBits(Alt, true), 0};
}

// The whole code point goes into one message, even above 0xFFFF, where Windows' UTF-16 would need
// two.
TWindowMessage CharMessage(char32_t Char, bool Alt) {
  return {Alt ? WmSysChar : WmChar, Char, KeyBits(Alt, false), 0};
}

TWindowMessage TrayCallbackMessage(std::uint32_t CallbackMessage, std::uint32_t IconId,
                                   std::uint32_t PointerMessage) {
  return {CallbackMessage, IconId, static_cast<std::intptr_t>(PointerMessage), 0};
}
