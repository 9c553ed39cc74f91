#include "platform/linux/LinuxKeys.h"

#include <utility>

namespace {

// Symbols that are not letters or digits, with their Windows codes.
constexpr std::pair<KeySym, std::uint16_t> Table[] = {
    {XK_BackSpace, 0x08},    {XK_Tab, 0x09},         {XK_ISO_Left_Tab, 0x09},
    {XK_Clear, 0x0C},        {XK_Return, 0x0D},      {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10},      {XK_Shift_R, 0x10},     {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},    {XK_Alt_L, 0x12},       {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},       {XK_Meta_R, 0x12},      {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},    {XK_Escape, 0x1B},      {XK_space, 0x20},
    {XK_KP_Space, 0x20},     {XK_Prior, 0x21},       {XK_KP_Prior, 0x21},
    {XK_Next, 0x22},         {XK_KP_Next, 0x22},     {XK_End, 0x23},
    {XK_KP_End, 0x23},       {XK_Home, 0x24},        {XK_KP_Home, 0x24},
    {XK_Left, 0x25},         {XK_KP_Left, 0x25},     {XK_Up, 0x26},
    {XK_KP_Up, 0x26},        {XK_Right, 0x27},       {XK_KP_Right, 0x27},
    {XK_Down, 0x28},         {XK_KP_Down, 0x28},     {XK_Print, 0x2C},
    {XK_Insert, 0x2D},       {XK_KP_Insert, 0x2D},   {XK_Delete, 0x2E},
    {XK_KP_Delete, 0x2E},    {XK_Super_L, 0x5B},     {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},         {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B},
    {XK_KP_Separator, 0x6C}, {XK_KP_Subtract, 0x6D}, {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},    {XK_Num_Lock, 0x90},    {XK_Scroll_Lock, 0x91},
    {XK_semicolon, 0xBA},    {XK_equal, 0xBB},       {XK_comma, 0xBC},
    {XK_minus, 0xBD},        {XK_period, 0xBE},      {XK_slash, 0xBF},
    {XK_grave, 0xC0},        {XK_bracketleft, 0xDB}, {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},  {XK_less, 0xE2},
    {XK_KP_Equal, 0xBB},     {XK_Cancel, 0x03},      {XK_Select, 0x29},
    {XK_Execute, 0x2B},      {XK_Help, 0x2F},
};

} // namespace

std::uint16_t VirtualKeyOf(KeySym Symbol) {
  if (Symbol >= XK_a && Symbol <= XK_z)
    return static_cast<std::uint16_t>(Symbol - XK_a + 'A');
  if (Symbol >= XK_A && Symbol <= XK_Z)
    return static_cast<std::uint16_t>(Symbol);
  if (Symbol >= XK_0 && Symbol <= XK_9)
    return static_cast<std::uint16_t>(Symbol);
  if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9)
    return static_cast<std::uint16_t>(Symbol - XK_KP_0 + 0x60);
  if (Symbol >= XK_F1 && Symbol <= XK_F24)
    return static_cast<std::uint16_t>(Symbol - XK_F1 + 0x70);
  for (const auto& [Known, Key] : Table)
    if (Known == Symbol)
      return Key;
  return 0;
}

char32_t CharOf(KeySym Symbol, bool Ctrl) {
  if (Ctrl) {
    if (Symbol >= XK_a && Symbol <= XK_z)
      return static_cast<char32_t>(Symbol - XK_a + 1);
    if (Symbol >= XK_A && Symbol <= XK_Z)
      return static_cast<char32_t>(Symbol - XK_A + 1);
  }
  switch (Symbol) {
  case XK_BackSpace:
    return 0x08;
  case XK_Tab:
  case XK_ISO_Left_Tab:
    return 0x09;
  case XK_Return:
  case XK_KP_Enter:
    return 0x0D;
  case XK_Escape:
    return 0x1B;
  case XK_KP_Space:
    return 0x20;
  default:
    break;
  }
  if (Symbol >= XK_KP_0 && Symbol <= XK_KP_9)
    return static_cast<char32_t>(Symbol - XK_KP_0 + '0');
  // Printable Latin-1 symbols are their own characters; Unicode ones carry theirs in the low bits.
  if ((Symbol >= 0x20 && Symbol <= 0x7E) || (Symbol >= 0xA0 && Symbol <= 0xFF))
    return static_cast<char32_t>(Symbol);
  // The currency signs of the first keyboards that had them (the euro's among them) kept the
  // codes of their Unicode block.
  if (Symbol >= 0x20A0 && Symbol <= XK_EuroSign)
    return static_cast<char32_t>(Symbol);
  if ((Symbol & 0xFF000000) == 0x01000000)
    return static_cast<char32_t>(Symbol & 0x00FFFFFF);
  return 0;
}

TShiftState HeldOf(unsigned State) {
  TShiftState Held;
  Held.Shift = (State & ShiftMask) != 0;
  Held.Ctrl = (State & ControlMask) != 0;
  Held.Left = (State & Button1Mask) != 0;
  Held.Middle = (State & Button2Mask) != 0;
  Held.Right = (State & Button3Mask) != 0;
  return Held;
}
