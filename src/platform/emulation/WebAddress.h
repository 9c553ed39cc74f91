#pragma once
// Which texts may be opened as web addresses for the user, and the exact address each gives.
// The link library compiles this too, so it uses nothing of the C++ runtime: no allocation, no
// exceptions, no library classes; the caller gives the room for the address.

namespace WebAddress {

// The longest address that browsers take; longer ones are refused.
inline constexpr int MaxLength = 2083;
// What Make returns for a text that is not opened.
inline constexpr int Refused = -1;

// Makes the address to open from `Text`, zero-terminated UTF-16 from any caller, and writes it
// zero-terminated into `Address`; returns its length, or Refused with `Address` left empty.
// - Blanks and tabs around the text are dropped; an empty text is refused.
// - A scheme at the start must be http or https in any case (written in lower case); any other
//   is refused, so no file or program is ever opened. A text without one gets "https://".
// - A control or format character, or a surrogate without its partner, refuses the text; a
//   blank, the characters " < > \ ^ ` { | } and every non-ASCII character are percent-encoded
//   from their UTF-8 bytes, so the address is ASCII and never ends a quoted argument.
// - An address longer than MaxLength, once made, is refused.
int Make(const char16_t* Text, char16_t (&Address)[MaxLength + 1]);

} // namespace WebAddress
