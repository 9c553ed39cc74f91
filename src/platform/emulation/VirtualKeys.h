#pragma once
// The keys as Windows' key messages carry them: the virtual-key code of each key, and the
// character that Windows' character message gives for a key stroke.
// Implements: the codes of the letters, digits, keypad, function keys F1-F24, the cursor and
// editing keys, the modifiers, and the punctuation keys of a US layout (Windows' OEM codes for
// them); the control characters that Enter, Tab, Backspace and Escape type, and Ctrl with a
// letter typing its control character.
// Leaves out: the OEM codes of other layouts.

#include "platform/emulation/Keys.h"

#include <cstdint>

// The virtual-key code of the key; 0 for TKey::None.
std::uint16_t VirtualKeyOf(TKey Key);

// The character of the key stroke's character message, from the character that the backend's
// layout typed (0 for none); 0 when there is no character message. With Ctrl, a letter types
// its control character (Ctrl+A is 1), as on Windows.
char32_t CharMessageOf(TKey Key, char32_t Typed, bool Ctrl);
