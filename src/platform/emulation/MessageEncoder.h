#pragma once
// Builds window messages laid out as Windows lays them out, so that a backend whose system
// speaks otherwise turns its input into the very messages that MessageDecoder.h reads: the
// toolkit then cannot tell the backends apart.

#include "platform/WindowSystem.h"

#include <cstdint>

// Pointer messages: `At` is the pointer's place in client coordinates and `Held` the keys and
// buttons held as the message happens (a press includes its own button, a release no longer
// does). Alt is not part of them, as on Windows.
TWindowMessage PointerMoveMessage(TPoint At, TShiftState Held);
TWindowMessage PointerButtonMessage(TMouseButton Button, TButtonAction Action, TPoint At,
                                    TShiftState Held);
TWindowMessage PointerLeaveMessage();
// `Gainer` is the window that takes the capture, or None.
TWindowMessage CaptureChangedMessage(TWindowHandle Gainer);

TWindowMessage CloseMessage();
TWindowMessage QueryEndSessionMessage();
TWindowMessage EndSessionMessage(bool Ending);

// Key messages, one key stroke at a time: with Alt held they are the system key messages. They
// carry no Shift or Ctrl; a backend keeps those beside the message (see DeliverMessage).
TWindowMessage KeyDownMessage(std::uint16_t Key, bool Alt);
TWindowMessage KeyUpMessage(std::uint16_t Key, bool Alt);
TWindowMessage CharMessage(char32_t Char, bool Alt);

// What the notification area sends the icon's window: its callback message, with the icon's
// number and the pointer message that happened on the icon.
TWindowMessage TrayCallbackMessage(std::uint32_t CallbackMessage, std::uint32_t IconId,
                                   std::uint32_t PointerMessage);
