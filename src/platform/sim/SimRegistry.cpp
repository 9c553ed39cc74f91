/*
 * Adds two test hooks to the in-memory registry's value write: a planned failure, looked up by
 * folded value name, and a journal entry for each write that succeeds. A helper turns the value's
 * type and bytes into readable text for that entry.
 */
#include "platform/sim/SimRegistry.h"

#include "platform/WindowsValues.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace WinValues;

std::string Shown(std::uint32_t Type, const std::uint8_t* Data, std::uint32_t Size) {
  if (Type == RegDword && Size == 4) {
    // Copied out because Data need not be aligned for a 32-bit read. The value is shown signed, so
    // four FF bytes read as -1.
    std::int32_t Value;
    std::memcpy(&Value, Data, 4);
    return "REG_DWORD " + std::to_string(Value);
  }
  if (Type == RegSz || Type == RegExpandSz) {
    std::string Text(Data, Data + Size);
    const bool Terminated = !Text.empty() && Text.back() == '\0';
    if (Terminated)
      Text.pop_back();
    return std::string(Type == RegSz ? "REG_SZ" : "REG_EXPAND_SZ") + " \"" + Text + "\"" +
           (Terminated ? "" : " (no terminating zero)");
  }
  std::string Hex = "type " + std::to_string(Type) + ":";
  for (std::uint32_t Index = 0; Index < Size; ++Index) {
    char Digits[4];
    std::snprintf(Digits, sizeof Digits, " %02x", Data[Index]);
    Hex += Digits;
  }
  return Hex;
}

} // namespace

void TSimRegistry::FailWrites(std::string_view Name, std::int32_t Error) {
  FFailingWrites[Folded(Name)] = Error;
}

std::int32_t TSimRegistry::RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                          const std::uint8_t* Data, std::uint32_t DataSize) {
  const std::optional<std::string> Path = KeyPath(Key);
  // A planned failure needs an open key; otherwise the base class decides the result. Either way,
  // a failed write leaves no journal entry.
  if (const auto Failing = FFailingWrites.find(Folded(Name));
      Path && Failing != FFailingWrites.end())
    return Failing->second;
  const std::int32_t Result = TMemoryRegistry::RegSetValueExA(Key, Name, Type, Data, DataSize);
  if (Result == ErrorSuccess)
    FJournal.Add("registry: " + *Path + "\\" + std::string(Name) +
                 " := " + Shown(Type, Data, DataSize));
  return Result;
}
