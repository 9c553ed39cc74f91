#pragma once
// X key symbols as the display tells the keys: the key by its name, the character that a key
// stroke types, and the keys and buttons held.
// Implements: letters, digits, the keypad, the function keys F1-F24, the cursor and editing
// keys, the modifiers (Meta as Alt), and the punctuation keys of a US layout; characters from
// Latin-1 and Unicode key symbols and the keypad's.
// Leaves out: dead keys and input methods (a composed character never reaches the program, which
// types none), the older symbols of other scripts (Latin-2, Cyrillic, Greek...), and the
// punctuation keys of other layouts.

#include "platform/Pointer.h"
#include "platform/emulation/Keys.h"
#include "platform/linux/Xlib.h"

// The key whose unshifted symbol is `Symbol`; TKey::None for one that has no name there.
TKey KeyOf(KeySym Symbol);

// The printable character that the key stroke types, from its symbol as the modifiers made it;
// 0 for none.
char32_t TypedOf(KeySym Symbol);

// Shift, Ctrl and the three buttons held in an X event's state (or XQueryPointer's mask).
TShiftState HeldOf(unsigned State);
