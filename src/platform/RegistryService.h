#pragma once
// The current user's part of the registry, shaped as the Windows calls that reach it: each
// returns the Windows error code (0 for success) and takes the same values.

#include <cstdint>
#include <string_view>

enum class TRegKey : std::uintptr_t { None = 0 };

class TRegistryService {
 public:
  virtual ~TRegistryService() = default;
  // Opens an existing sub-key of HKEY_CURRENT_USER (a path relative to it); never creates one.
  virtual std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                     TRegKey& Key) = 0;
  // With no data buffer, gives the value's type and size; with one too small, fails with
  // ERROR_MORE_DATA and gives the size needed.
  virtual std::int32_t RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                        std::uint8_t* Data, std::uint32_t* DataSize) = 0;
  virtual std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                      const std::uint8_t* Data, std::uint32_t DataSize) = 0;
  virtual std::int32_t RegCloseKey(TRegKey Key) = 0;
};
