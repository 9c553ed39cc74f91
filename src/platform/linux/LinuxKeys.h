#pragma once
// X key symbols as Windows sees the keys: the virtual-key code of a key, the character that a
// key stroke types, and the keys and buttons held.
// Implements: letters, digits, the keypad, the function keys F1-F24, the cursor and editing
// keys, the modifiers, and the punctuation keys of a US layout (Windows' OEM codes for them);
// characters from Latin-1 and Unicode key symbols, the control characters that Enter, Tab,
// Backspace and Escape type, and Ctrl with a letter typing its control character.
// Leaves out: dead keys and input methods (a composed character never reaches the program, which
// types none), the older symbols of other scripts (Latin-2, Cyrillic, Greek...), and the OEM
// codes of other layouts.

#include "platform/Pointer.h"
#include "platform/linux/Xlib.h"

#include <cstdint>

// The virtual-key code of the key whose unshifted symbol is `Symbol`; 0 for a key Windows has no
// code for.
std::uint16_t VirtualKeyOf(KeySym Symbol);

// The character that the key stroke types, from its symbol as the modifiers made it; 0 for none.
// With Ctrl, a letter types its control character (Ctrl+A is 1), as on Windows.
char32_t CharOf(KeySym Symbol, bool Ctrl);

// Shift, Ctrl and the three buttons held in an X event's state (or XQueryPointer's mask); Alt is
// not among them, as in Windows' pointer messages.
TShiftState HeldOf(unsigned State);
