/*
 * Passes each call to the registry function of the same name and returns the system's error code
 * as it is. A key got from RegOpenKeyExA serves the query and set calls until RegCloseKey.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

#include <string>

namespace {

HKEY Hkey(TRegKey Key) {
  return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(Key));
}

} // namespace

std::int32_t TWin32Registry::RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                           TRegKey& Key) {
  const std::string Path(SubKey);
  HKEY Opened = nullptr;
  const LONG Result = ::RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, Access, &Opened);
  // On failure the caller's Key keeps its old value.
  if (Result == ERROR_SUCCESS)
    Key = static_cast<TRegKey>(reinterpret_cast<std::uintptr_t>(Opened));
  return Result;
}

std::int32_t TWin32Registry::RegQueryValueExA(TRegKey Key, std::string_view Name,
                                              std::uint32_t* Type, std::uint8_t* Data,
                                              std::uint32_t* DataSize) {
  const std::string Value(Name);
  DWORD Kind = 0;
  // Goes in as the capacity of Data and comes back as the value's size: 4 bytes offered for a
  // 10-byte value give ERROR_MORE_DATA and 10.
  DWORD Size = DataSize != nullptr ? *DataSize : 0;
  const LONG Result = ::RegQueryValueExA(Hkey(Key), Value.c_str(), nullptr, &Kind, Data,
                                         DataSize != nullptr ? &Size : nullptr);
  if (Type != nullptr)
    *Type = Kind;
  if (DataSize != nullptr)
    *DataSize = Size;
  return Result;
}

std::int32_t TWin32Registry::RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                            const std::uint8_t* Data, std::uint32_t DataSize) {
  const std::string Value(Name);
  // For string types DataSize has to count the terminating null too.
  return ::RegSetValueExA(Hkey(Key), Value.c_str(), 0, Type, Data, DataSize);
}

std::int32_t TWin32Registry::RegCloseKey(TRegKey Key) {
  return ::RegCloseKey(Hkey(Key));
}
