/*
 * Reads and writes typed values through the registry service, holding at most one open key.
 * OpenKey comes first, since each read or write fetches the key through OpenedKey, which raises
 * when there is none. Failed service calls become exceptions naming the value, except that OpenKey
 * reports failure by its result and ReadString takes a missing value as empty text. The destructor
 * closes whatever key is still open.
 */
#include "toolkit/Registry.h"

#include "platform/Platform.h"
#include "platform/WindowsValues.h"
#include "toolkit/Exception.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace WinValues;

[[noreturn]] void InvalidData(std::string_view Name) {
  throw ERegistryException("Invalid data type for '" + std::string(Name) + "'");
}

[[noreturn]] void NotWritten(std::string_view Name) {
  throw ERegistryException("Failed to set data for '" + std::string(Name) + "'");
}

[[noreturn]] void NoKey(std::string_view Name) {
  throw ERegistryException("No registry key is open for '" + std::string(Name) + "'");
}

} // namespace

TRegistry::TRegistry(std::uint32_t Access) : FService(ThePlatform().Registry()), FAccess(Access) {}

TRegistry::~TRegistry() {
  CloseKey();
}

bool TRegistry::OpenKey(std::string_view Path) {
  // The old key goes before the new one is tried, so a failed open leaves no key rather than the
  // previous one.
  CloseKey();
  if (Path.starts_with('\\'))
    Path.remove_prefix(1);
  TRegKey Key = TRegKey::None;
  if (FService.RegOpenKeyExA(Path, FAccess, Key) != ErrorSuccess)
    return false;
  FKey = Key;
  return true;
}

void TRegistry::CloseKey() {
  if (FKey != TRegKey::None)
    FService.RegCloseKey(FKey);
  FKey = TRegKey::None;
}

TRegKey TRegistry::OpenedKey(std::string_view Name) const {
  if (FKey == TRegKey::None)
    NoKey(Name);
  return FKey;
}

std::int32_t TRegistry::ReadInteger(std::string_view Name) {
  const TRegKey Key = OpenedKey(Name);
  std::uint32_t Type = RegNone;
  std::uint8_t Data[4] = {};
  // Goes in as the room in Data and comes back as the length of the value. Type and length must
  // both match, so a missing value, a string or a longer binary value all raise.
  std::uint32_t Size = sizeof Data;
  if (FService.RegQueryValueExA(Key, Name, &Type, Data, &Size) != ErrorSuccess ||
      Type != RegDword || Size != sizeof Data)
    InvalidData(Name);
  std::int32_t Value;
  // Copies the bits unchanged, so a stored 0xFFFFFFFF reads as -1. WriteInteger does the reverse.
  std::memcpy(&Value, Data, sizeof Value);
  return Value;
}

std::string TRegistry::ReadString(std::string_view Name) {
  const TRegKey Key = OpenedKey(Name);
  std::uint32_t Type = RegNone;
  std::vector<std::uint8_t> Data;
  // Asks for the length first, then for the data. Another program may change the value between the
  // two calls: if it grew, the loop starts over with the new length, and if it shrank, the second
  // resize drops the unused tail.
  for (;;) {
    std::uint32_t Size = 0;
    const std::int32_t Found = FService.RegQueryValueExA(Key, Name, &Type, nullptr, &Size);
    if (Found == ErrorFileNotFound)
      return {};
    if (Found != ErrorSuccess)
      InvalidData(Name);
    if (Size == 0)
      return {};
    Data.resize(Size);
    const std::int32_t Read = FService.RegQueryValueExA(Key, Name, &Type, Data.data(), &Size);
    if (Read == ErrorMoreData)
      continue; // the value grew meanwhile
    if (Read != ErrorSuccess)
      InvalidData(Name);
    Data.resize(Size);
    break;
  }
  if (Type != RegSz && Type != RegExpandSz)
    InvalidData(Name);
  // The stored data may or may not end in a zero. The four bytes of "abc" with its terminator give
  // "abc", and three bytes without one give the same.
  const auto End = std::find(Data.begin(), Data.end(), 0);
  return std::string(Data.begin(), End);
}

void TRegistry::WriteInteger(std::string_view Name, std::int32_t Value) {
  const TRegKey Key = OpenedKey(Name);
  std::uint8_t Data[4];
  std::memcpy(Data, &Value, sizeof Data);
  if (FService.RegSetValueExA(Key, Name, RegDword, Data, sizeof Data) != ErrorSuccess)
    NotWritten(Name);
}

void TRegistry::WriteString(std::string_view Name, std::string_view Text) {
  const TRegKey Key = OpenedKey(Name);
  // A string_view need not end in a zero, so the copy supplies one. The size passed on counts it:
  // "abc" is written as 4 bytes.
  const std::string Terminated(Text);
  const auto* Data = reinterpret_cast<const std::uint8_t*>(Terminated.c_str());
  if (FService.RegSetValueExA(Key, Name, RegSz, Data,
                              static_cast<std::uint32_t>(Terminated.size() + 1)) != ErrorSuccess)
    NotWritten(Name);
}
