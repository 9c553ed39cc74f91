// The X key symbols as Windows' virtual keys and characters, as the Linux display names them and
// the emulated window system posts them.

#include "platform/linux/LinuxKeys.h"
#include "platform/emulation/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// One row of the key table. A Key of 0 means that the symbol has no virtual key, as with a dead
// accent.
struct TKeyCase {
  KeySym Symbol;
  std::uint16_t Key;
};

TEST(LinuxKeys, SymbolsAsVirtualKeys) {
  // A letter gives its capital's code in either case, so XK_a expects 'A', 0x41. Keypad Enter and
  // Up share the codes of the main keys, but the keypad digits keep their own: XK_KP_9 is 0x69,
  // not '9'.
  const TKeyCase Cases[] = {
      {XK_a, 'A'},          {XK_z, 'Z'},
      {XK_Q, 'Q'},          {XK_0, '0'},
      {XK_9, '9'},          {XK_Return, 0x0D},
      {XK_KP_Enter, 0x0D},  {XK_Escape, 0x1B},
      {XK_Tab, 0x09},       {XK_ISO_Left_Tab, 0x09},
      {XK_BackSpace, 0x08}, {XK_space, 0x20},
      {XK_Left, 0x25},      {XK_Up, 0x26},
      {XK_Right, 0x27},     {XK_Down, 0x28},
      {XK_KP_Up, 0x26},     {XK_Home, 0x24},
      {XK_End, 0x23},       {XK_Prior, 0x21},
      {XK_Next, 0x22},      {XK_Delete, 0x2E},
      {XK_Insert, 0x2D},    {XK_F1, 0x70},
      {XK_F4, 0x73},        {XK_F12, 0x7B},
      {XK_KP_0, 0x60},      {XK_KP_9, 0x69},
      {XK_KP_Add, 0x6B},    {XK_Shift_L, 0x10},
      {XK_Control_R, 0x11}, {XK_Alt_L, 0x12},
      {XK_minus, 0xBD},     {XK_period, 0xBE},
      {XK_slash, 0xBF},     {XK_apostrophe, 0xDE},
      {XK_dead_acute, 0},   {XK_VoidSymbol, 0},
  };
  for (const TKeyCase& Case : Cases)
    EXPECT_EQ(VirtualKeyOf(KeyOf(Case.Symbol)), Case.Key) << XKeysymToString(Case.Symbol);
}

// The rows name their fields, so one without Ctrl takes false; the initializers must keep the
// order of declaration.
struct TCharCase {
  KeySym Symbol;
  bool Ctrl = false; // held with the symbol
  // 0 where the symbol types no character: arrows, function keys, modifiers and dead accents.
  char32_t Char;
};

TEST(LinuxKeys, SymbolsAsCharacters) {
  // With Ctrl a letter becomes its place in the alphabet, whatever its case: c gives 3, Z gives
  // 26. X writes other Unicode characters as 0x1000000 plus the code point, so 0x100263A is
  // U+263A.
  const TCharCase Cases[] = {
      {.Symbol = XK_a, .Char = U'a'},
      {.Symbol = XK_A, .Char = U'A'},
      {.Symbol = XK_5, .Char = U'5'},
      {.Symbol = XK_space, .Char = U' '},
      {.Symbol = XK_Return, .Char = 0x0D},
      {.Symbol = XK_KP_Enter, .Char = 0x0D},
      {.Symbol = XK_Tab, .Char = 0x09},
      {.Symbol = XK_ISO_Left_Tab, .Char = 0x09},
      {.Symbol = XK_BackSpace, .Char = 0x08},
      {.Symbol = XK_Escape, .Char = 0x1B},
      {.Symbol = XK_KP_7, .Char = U'7'},
      {.Symbol = XK_ntilde, .Char = U'ñ'},
      {.Symbol = XK_questiondown, .Char = U'¿'},
      {.Symbol = XK_EuroSign, .Char = U'€'},
      {.Symbol = 0x100263A, .Char = U'☺'},
      {.Symbol = XK_a, .Ctrl = true, .Char = 1},
      {.Symbol = XK_Z, .Ctrl = true, .Char = 26},
      {.Symbol = XK_c, .Ctrl = true, .Char = 3},
      {.Symbol = XK_Left, .Char = 0},
      {.Symbol = XK_F1, .Char = 0},
      {.Symbol = XK_Shift_L, .Char = 0},
      {.Symbol = XK_dead_acute, .Char = 0},
  };
  // Key and typed text are both derived from the one symbol; Ctrl is passed separately, so the
  // same XK_a can expect 'a' or 1.
  for (const TCharCase& Case : Cases)
    EXPECT_EQ(CharMessageOf(KeyOf(Case.Symbol), TypedOf(Case.Symbol), Case.Ctrl), Case.Char)
        << XKeysymToString(Case.Symbol) << (Case.Ctrl ? " with Ctrl" : "");
}

} // namespace
