/*
 * Unpacks the bit fields of a message's two parameters into points, button sets and key codes,
 * then makes one client call chosen by message number. The returned bool says whether the message
 * was consumed, while an answer for the sender travels separately in the message's result field.
 * The small helpers hold no state, so points can be packed and unpacked outside delivery too.
 */
#include "platform/MessageDecoder.h"

#include "platform/WindowsValues.h"

namespace {

using namespace WinValues;

// The keys and buttons in a pointer message's wParam; Alt is not among them.
TShiftState ShiftOf(std::uintptr_t WParam) {
  TShiftState Held;
  Held.Shift = (WParam & MkShift) != 0;
  Held.Ctrl = (WParam & MkControl) != 0;
  Held.Left = (WParam & MkLButton) != 0;
  Held.Right = (WParam & MkRButton) != 0;
  Held.Middle = (WParam & MkMButton) != 0;
  return Held;
}

bool Button(TWindowClient& Client, const TWindowMessage& Message, TMouseButton Button,
            TButtonAction Action) {
  Client.PointerButton(Button, Action, PointOf(Message.LParam), ShiftOf(Message.WParam));
  return true;
}

} // namespace

// Each half goes through a signed 16-bit cast, because a captured pointer can lie left of or above
// the window: a low half of 0xFFFF becomes -1, not 65535.
TPoint PointOf(std::intptr_t LParam) {
  const auto Bits = static_cast<std::uintptr_t>(LParam);
  return {static_cast<std::int16_t>(Bits & 0xFFFF),
          static_cast<std::int16_t>((Bits >> 16) & 0xFFFF)};
}

bool CarriesClientPoint(std::uint32_t Msg) {
  switch (Msg) {
  case WmMouseMove:
  case WmLButtonDown:
  case WmLButtonUp:
  case WmLButtonDblClk:
  case WmRButtonDown:
  case WmRButtonUp:
  case WmRButtonDblClk:
  case WmMButtonDown:
  case WmMButtonUp:
  case WmMButtonDblClk:
    return true;
  default:
    return false;
  }
}

// Masking before the shift keeps a negative X from spilling into Y's half: (-1, 2) packs to
// 0x0002FFFF. Coordinates outside the signed 16-bit range wrap and do not come back the same.
std::intptr_t PackPoint(TPoint At) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(At.Y & 0xFFFF) << 16) |
                                    static_cast<std::uint32_t>(At.X & 0xFFFF));
}

// Must list the same messages as the cases below that pass Keys on.
bool TakesModifiers(std::uint32_t Msg) {
  return Msg == WmKeyDown || Msg == WmSysKeyDown || Msg == WmChar || Msg == WmSysChar;
}

bool DeliverMessage(TWindowClient& Client, TWindowMessage& Message, TShiftState Modifiers) {
  if (Client.RawMessage(Message))
    return true;
  // Bit 29 of a key message's lParam: Alt was held.
  TShiftState Keys = Modifiers;
  // Replaces whatever Alt the caller supplied.
  Keys.Alt = (static_cast<std::uintptr_t>(Message.LParam) >> 29 & 1) != 0;
  switch (Message.Msg) {
  case WmKeyDown:
  case WmSysKeyDown:
    // The client's own answer is returned, so an unused key still gets the default handling.
    return Client.KeyDown(static_cast<std::uint16_t>(Message.WParam), Keys);
  case WmChar:
  case WmSysChar:
    return Client.KeyChar(static_cast<char32_t>(Message.WParam), Keys);
  case WmMouseMove:
    Client.PointerMoved(PointOf(Message.LParam), ShiftOf(Message.WParam));
    return true;
  case WmLButtonDown:
    return Button(Client, Message, TMouseButton::Left, TButtonAction::Down);
  case WmLButtonUp:
    return Button(Client, Message, TMouseButton::Left, TButtonAction::Up);
  case WmRButtonDown:
    return Button(Client, Message, TMouseButton::Right, TButtonAction::Down);
  case WmRButtonUp:
    return Button(Client, Message, TMouseButton::Right, TButtonAction::Up);
  case WmMButtonDown:
    return Button(Client, Message, TMouseButton::Middle, TButtonAction::Down);
  case WmMButtonUp:
    return Button(Client, Message, TMouseButton::Middle, TButtonAction::Up);
  case WmMouseLeave:
    Client.PointerLeft();
    return true;
  case WmCaptureChanged:
    Client.CaptureLost();
    return true;
  case WmClose:
    Client.CloseRequested();
    return true;
  case WmQueryEndSession:
    // A result of 0 refuses the end of the session.
    Message.Result = Client.QueryEndSession() ? 1 : 0;
    return true;
  case WmEndSession:
    // A wParam of zero means that the session is not ending after all.
    Client.EndSession(Message.WParam != 0);
    Message.Result = 0;
    return true;
  default:
    return false;
  }
}
