#pragma once
// The registry over advapi32, one to one, under HKEY_CURRENT_USER.
// Implements: every call of the registry service. Leaves out: nothing.

#include "platform/RegistryService.h"

class TWin32Registry : public TRegistryService {
 public:
  std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access, TRegKey& Key) override;
  std::int32_t RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                std::uint8_t* Data, std::uint32_t* DataSize) override;
  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;
  std::int32_t RegCloseKey(TRegKey Key) override;
};
