#pragma once
// Turns a window message into the client's calls, the same way on every backend: the client
// sees the raw message first, then the messages that the toolkit knows become its calls.
// Painting is left to each backend, which alone knows its surfaces.

#include "platform/WindowSystem.h"

// True when the message was handled; false when the backend's default handling should follow.
// `Modifiers` are the Shift and Ctrl keys as they are while the message is handled (key
// messages do not carry them).
bool DeliverMessage(TWindowClient& Client, TWindowMessage& Message, TShiftState Modifiers = {});

// Whether DeliverMessage reads `Modifiers` for this message: for the key messages alone (pointer
// messages carry their own), so a backend need not find out the keys' state for the others.
bool TakesModifiers(std::uint32_t Msg);

// A client point as a pointer message's lParam carries it (signed 16-bit values), and back.
std::intptr_t PackPoint(TPoint At);
TPoint PointOf(std::intptr_t LParam);
// Whether the message's lParam is a point in the window's client area (the pointer messages).
bool CarriesClientPoint(std::uint32_t Msg);
