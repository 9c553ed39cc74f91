#pragma once
// The keys of a keyboard as a backend names them to the emulated window system: by what is
// printed on them (a US layout's keys), whatever code its own system gives them.

#include <cstdint>

// The names in rows, as a keyboard has them.
// clang-format off
enum class TKey : std::uint8_t {
  None, // a key the emulation has no name for: it types its character, if any, and nothing else
  // Letters, digits, the keypad's digits and the function keys each run in order.
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
  Backspace, Tab, Clear, Enter, Shift, Control, Alt, Pause, CapsLock, Escape, Space,
  PageUp, PageDown, End, Home, Left, Up, Right, Down, Select, Execute, PrintScreen,
  Insert, Delete, Help, LeftSuper, RightSuper, Menu, Cancel,
  PadMultiply, PadAdd, PadSeparator, PadSubtract, PadDecimal, PadDivide, NumLock, ScrollLock,
  Semicolon, Equals, Comma, Minus, Period, Slash, Grave, LeftBracket, Backslash, RightBracket,
  Apostrophe,
  Less, // the key beside the left Shift of a 102-key keyboard
};
// clang-format on

// The keys of a run by their place in it: Letter(0) is A, Digit(9) is Digit9, Function(1) is F1.
constexpr TKey Offset(TKey First, int Step) {
  return static_cast<TKey>(static_cast<int>(First) + Step);
}
constexpr TKey Letter(int Index) {
  return Offset(TKey::A, Index);
}
constexpr TKey Digit(int Value) {
  return Offset(TKey::Digit0, Value);
}
constexpr TKey PadDigit(int Value) {
  return Offset(TKey::Pad0, Value);
}
constexpr TKey Function(int Number) {
  return Offset(TKey::F1, Number - 1);
}
