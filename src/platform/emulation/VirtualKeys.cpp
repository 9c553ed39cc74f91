/*
 * Turns a key into the virtual-key code and the character that go into Windows' key messages.
 * VirtualKeyOf computes the codes of letters, digits, keypad digits and function keys from the
 * key's distance to the first of its run, and looks the others up in Table. CharMessageOf starts
 * from the character the layout typed and overrides it for a few keys. Neither function keeps
 * state, so the order of calls does not matter.
 */
#include "platform/emulation/VirtualKeys.h"

#include <utility>

namespace {

constexpr int Index(TKey Key) {
  return static_cast<int>(Key);
}

// Both ends count. The test relies on the declaration order of TKey: a key inserted inside a run
// would pass it and shift the codes computed for the keys after it.
bool InRun(TKey Key, TKey First, TKey Last) {
  return Index(Key) >= Index(First) && Index(Key) <= Index(Last);
}

// The keys that are not in a run of codes, with their Windows codes.
constexpr std::pair<TKey, std::uint16_t> Table[] = {
    {TKey::Cancel, 0x03},     {TKey::Backspace, 0x08},    {TKey::Tab, 0x09},
    {TKey::Clear, 0x0C},      {TKey::Enter, 0x0D},        {TKey::Shift, 0x10},
    {TKey::Control, 0x11},    {TKey::Alt, 0x12},          {TKey::Pause, 0x13},
    {TKey::CapsLock, 0x14},   {TKey::Escape, 0x1B},       {TKey::Space, 0x20},
    {TKey::PageUp, 0x21},     {TKey::PageDown, 0x22},     {TKey::End, 0x23},
    {TKey::Home, 0x24},       {TKey::Left, 0x25},         {TKey::Up, 0x26},
    {TKey::Right, 0x27},      {TKey::Down, 0x28},         {TKey::Select, 0x29},
    {TKey::Execute, 0x2B},    {TKey::PrintScreen, 0x2C},  {TKey::Insert, 0x2D},
    {TKey::Delete, 0x2E},     {TKey::Help, 0x2F},         {TKey::LeftSuper, 0x5B},
    {TKey::RightSuper, 0x5C}, {TKey::Menu, 0x5D},         {TKey::PadMultiply, 0x6A},
    {TKey::PadAdd, 0x6B},     {TKey::PadSeparator, 0x6C}, {TKey::PadSubtract, 0x6D},
    {TKey::PadDecimal, 0x6E}, {TKey::PadDivide, 0x6F},    {TKey::NumLock, 0x90},
    {TKey::ScrollLock, 0x91}, {TKey::Semicolon, 0xBA},    {TKey::Equals, 0xBB},
    {TKey::Comma, 0xBC},      {TKey::Minus, 0xBD},        {TKey::Period, 0xBE},
    {TKey::Slash, 0xBF},      {TKey::Grave, 0xC0},        {TKey::LeftBracket, 0xDB},
    {TKey::Backslash, 0xDC},  {TKey::RightBracket, 0xDD}, {TKey::Apostrophe, 0xDE},
    {TKey::Less, 0xE2},
};

} // namespace

std::uint16_t VirtualKeyOf(TKey Key) {
  if (InRun(Key, TKey::A, TKey::Z))
    return static_cast<std::uint16_t>('A' + Index(Key) - Index(TKey::A));
  // The digit '0' is 0x30, so Digit7 gives 0x30 + 7 = 0x37.
  if (InRun(Key, TKey::Digit0, TKey::Digit9))
    return static_cast<std::uint16_t>('0' + Index(Key) - Index(TKey::Digit0));
  if (InRun(Key, TKey::Pad0, TKey::Pad9))
    return static_cast<std::uint16_t>(0x60 + Index(Key) - Index(TKey::Pad0));
  // F24 lies 23 after F1 and gives 0x70 + 23 = 0x87.
  if (InRun(Key, TKey::F1, TKey::F24))
    return static_cast<std::uint16_t>(0x70 + Index(Key) - Index(TKey::F1));
  for (const auto& [Known, Code] : Table)
    if (Known == Key)
      return Code;
  // Reached by a key that is in no run and not in Table.
  return 0;
}

char32_t CharMessageOf(TKey Key, char32_t Typed, bool Ctrl) {
  // Tested before the switch and without regard to Typed: Ctrl with C gives 1 + 2 = 3, whatever
  // the layout made of the stroke.
  if (Ctrl && InRun(Key, TKey::A, TKey::Z))
    return static_cast<char32_t>(1 + Index(Key) - Index(TKey::A));
  // These four keys give their control character even when Typed is 0 or something else.
  switch (Key) {
  case TKey::Backspace:
    return 0x08;
  case TKey::Tab:
    return 0x09;
  case TKey::Enter:
    return 0x0D;
  case TKey::Escape:
    return 0x1B;
  default:
    return Typed;
  }
}
