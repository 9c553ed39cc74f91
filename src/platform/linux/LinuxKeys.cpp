/*
 * Translates X key symbols and state masks into the display's own keys, characters and held state,
 * by three conversions that keep no state between calls. A key is found by arithmetic where its
 * symbols run consecutively, and by a search of the table otherwise. The character is worked out
 * from the symbol alone, so the caller must already have applied the modifiers to it.
 */
#include "platform/linux/LinuxKeys.h"

#include <utility>

namespace {

// The symbols that are not letters, digits or function keys, with their keys.
constexpr std::pair<KeySym, TKey> Table[] = {
    {XK_BackSpace, TKey::Backspace},
    {XK_Tab, TKey::Tab},
    {XK_ISO_Left_Tab, TKey::Tab},
    {XK_Clear, TKey::Clear},
    {XK_Return, TKey::Enter},
    {XK_KP_Enter, TKey::Enter},
    {XK_Shift_L, TKey::Shift},
    {XK_Shift_R, TKey::Shift},
    {XK_Control_L, TKey::Control},
    {XK_Control_R, TKey::Control},
    {XK_Alt_L, TKey::Alt},
    {XK_Alt_R, TKey::Alt},
    {XK_Meta_L, TKey::Alt},
    {XK_Meta_R, TKey::Alt},
    {XK_Pause, TKey::Pause},
    {XK_Caps_Lock, TKey::CapsLock},
    {XK_Escape, TKey::Escape},
    {XK_space, TKey::Space},
    {XK_KP_Space, TKey::Space},
    {XK_Prior, TKey::PageUp},
    {XK_KP_Prior, TKey::PageUp},
    {XK_Next, TKey::PageDown},
    {XK_KP_Next, TKey::PageDown},
    {XK_End, TKey::End},
    {XK_KP_End, TKey::End},
    {XK_Home, TKey::Home},
    {XK_KP_Home, TKey::Home},
    {XK_Left, TKey::Left},
    {XK_KP_Left, TKey::Left},
    {XK_Up, TKey::Up},
    {XK_KP_Up, TKey::Up},
    {XK_Right, TKey::Right},
    {XK_KP_Right, TKey::Right},
    {XK_Down, TKey::Down},
    {XK_KP_Down, TKey::Down},
    {XK_Print, TKey::PrintScreen},
    {XK_Insert, TKey::Insert},
    {XK_KP_Insert, TKey::Insert},
    {XK_Delete, TKey::Delete},
    {XK_KP_Delete, TKey::Delete},
    {XK_Super_L, TKey::LeftSuper},
    {XK_Super_R, TKey::RightSuper},
    {XK_Menu, TKey::Menu},
    {XK_KP_Multiply, TKey::PadMultiply},
    {XK_KP_Add, TKey::PadAdd},
    {XK_KP_Separator, TKey::PadSeparator},
    {XK_KP_Subtract, TKey::PadSubtract},
    {XK_KP_Decimal, TKey::PadDecimal},
    {XK_KP_Divide, TKey::PadDivide},
    {XK_Num_Lock, TKey::NumLock},
    {XK_Scroll_Lock, TKey::ScrollLock},
    {XK_semicolon, TKey::Semicolon},
    {XK_equal, TKey::Equals},
    {XK_comma, TKey::Comma},
    {XK_minus, TKey::Minus},
    {XK_period, TKey::Period},
    {XK_slash, TKey::Slash},
    {XK_grave, TKey::Grave},
    {XK_bracketleft, TKey::LeftBracket},
    {XK_backslash, TKey::Backslash},
    {XK_bracketright, TKey::RightBracket},
    {XK_apostrophe, TKey::Apostrophe},
    {XK_less, TKey::Less},
    {XK_KP_Equal, TKey::Equals},
    {XK_Cancel, TKey::Cancel},
    {XK_Select, TKey::Select},
    {XK_Execute, TKey::Execute},
    {XK_Help, TKey::Help},
};

// Callers check the range first: KeySym is unsigned, and a symbol below First would wrap instead
// of going negative.
int Step(KeySym Symbol, KeySym First) {
  return static_cast<int>(Symbol - First);
}

} // namespace

// Both cases of a letter give one key: XK_c and XK_C are each 2 steps into their run, so both end
// as Letter(2).
TKey KeyOf(KeySym Symbol) {
  if (Symbol >= XK_a && Symbol <= XK_z)
    return Letter(Step(Symbol, XK_a));
  if (Symbol >= XK_A && Symbol <= XK_Z)
    return Letter(Step(Symbol, XK_A));
  if (Symbol >= XK_0 && Symbol <= XK_9)
    return Digit(Step(Symbol, XK_0));
  // Digits of the keypad stay apart from those of the top row. The cursor symbol of the same key,
  // such as XK_KP_Home, is no digit and is found in the table below.
  if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9)
    return PadDigit(Step(Symbol, XK_KP_0));
  // Function counts from 1, not 0: XK_F5 is 4 steps after XK_F1 and gives Function(5).
  if (Symbol >= XK_F1 && Symbol <= XK_F24)
    return Function(1 + Step(Symbol, XK_F1));
  for (const auto& [Known, Key] : Table)
    if (Known == Symbol)
      return Key;
  return TKey::None;
}

char32_t TypedOf(KeySym Symbol) {
  // The keypad's symbols lie outside the Latin-1 ranges tested below, so they are turned into
  // characters first: XK_KP_7 gives '7'.
  if (Symbol == XK_KP_Space)
    return U' ';
  if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9)
    return U'0' + static_cast<char32_t>(Step(Symbol, XK_KP_0));
  // Printable Latin-1 symbols are their own characters; Unicode ones carry theirs in the low bits.
  if ((Symbol >= 0x20 && Symbol <= 0x7E) || (Symbol >= 0xA0 && Symbol <= 0xFF))
    return static_cast<char32_t>(Symbol);
  // The currency signs of the first keyboards that had them (the euro's among them) kept the
  // codes of their Unicode block.
  if (Symbol >= 0x20A0 && Symbol <= XK_EuroSign)
    return static_cast<char32_t>(Symbol);
  // A top byte of 01 marks a Unicode symbol: 0x010003B1 gives U+03B1.
  if ((Symbol & 0xFF000000) == 0x01000000)
    return static_cast<char32_t>(Symbol & 0x00FFFFFF);
  // Keys such as XK_Return or XK_Left fall outside the ranges above and type nothing.
  return 0;
}

// Reads the mask as given, so OnButton corrects it beforehand for the button that changed. Alt is
// not set here; OnKey reads it from Mod1Mask itself.
TShiftState HeldOf(unsigned State) {
  TShiftState Held;
  Held.Shift = (State & ShiftMask) != 0;
  Held.Ctrl = (State & ControlMask) != 0;
  Held.Left = (State & Button1Mask) != 0;
  Held.Middle = (State & Button2Mask) != 0;
  Held.Right = (State & Button3Mask) != 0;
  return Held;
}
