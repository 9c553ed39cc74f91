// The journal's lines for the registry's value sets: the key's path and the value's name, with
// the value as its type shows it (a number, a string and whether it ends in its zero, or bytes).

#include "platform/WindowsValues.h"
#include "platform/emulation/journal/CallJournal.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace WinValues;

std::string Shown(std::uint32_t Type, std::span<const std::uint8_t> Data) {
  if (Type == RegDword && Data.size() == 4) {
    std::int32_t Value;
    std::memcpy(&Value, Data.data(), 4);
    return "REG_DWORD " + std::to_string(Value);
  }
  if (Type == RegSz || Type == RegExpandSz) {
    std::string Text(Data.begin(), Data.end());
    const bool Terminated = !Text.empty() && Text.back() == '\0';
    if (Terminated)
      Text.pop_back();
    return std::string(Type == RegSz ? "REG_SZ" : "REG_EXPAND_SZ") + " \"" + Text + "\"" +
           (Terminated ? "" : " (no terminating zero)");
  }
  std::string Hex = "type " + std::to_string(Type) + ":";
  for (const std::uint8_t Byte : Data) {
    char Digits[4];
    std::snprintf(Digits, sizeof Digits, " %02x", Byte);
    Hex += Digits;
  }
  return Hex;
}

} // namespace

void TCallJournal::RegSetValueExA(std::string_view Path, std::string_view Name, std::uint32_t Type,
                                  std::span<const std::uint8_t> Data) {
  Add("registry: " + std::string(Path) + "\\" + std::string(Name) + " := " + Shown(Type, Data));
}
