#pragma once
// The current user's registry kept in memory, answering the registry calls as Windows does, for
// the backends that have no registry of their own.
// Implements: keys (paths compared without regard to case, a leading backslash refused as
// Windows refuses it), values with any type and any bytes (strings with or without their
// terminating zero) found by their case-folded names in one look-up however many the key holds,
// but kept with the name they were first written with, in the order they were first written,
// the access each key allows, handles that must be closed, and a buffer too small answered with
// ERROR_MORE_DATA and the size needed.
// Leaves out: creating and deleting keys through the service (the owner makes them), sub-key
// enumeration, and the conversion of strings between code pages (bytes are kept as given).

#include "platform/RegistryService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct TRegValue {
  std::uint32_t Type;
  std::vector<std::uint8_t> Data;
  friend bool operator==(const TRegValue&, const TRegValue&) = default;
};

struct TNamedValue {
  std::string Name;
  TRegValue Value;
  friend bool operator==(const TNamedValue&, const TNamedValue&) = default;
};

class TMemoryRegistry : public TRegistryService {
 public:
  // What a user or another program could have put there.
  void Clear(); // no keys at all
  void CreateKey(std::string_view Path);
  void SetValue(std::string_view Path, std::string_view Name, std::uint32_t Type,
                std::vector<std::uint8_t> Data);
  void ClearValues(std::string_view Path);
  // The access rights that opening the key may ask for; others are denied.
  void SetAllowedAccess(std::string_view Path, std::uint32_t Access);

  bool KeyExists(std::string_view Path) const;
  std::optional<TRegValue> Value(std::string_view Path, std::string_view Name) const;
  std::size_t ValueCount(std::string_view Path) const;
  // Every value of the key, in the order they were first written.
  std::vector<TNamedValue> Values(std::string_view Path) const;
  std::size_t OpenHandles() const { return FHandles.size(); }
  // The path of the key an open handle stands for, as the key was first named; none for a
  // handle that is not open.
  std::optional<std::string> KeyPath(TRegKey Key) const;

  std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access, TRegKey& Key) override;
  std::int32_t RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                std::uint8_t* Data, std::uint32_t* DataSize) override;
  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;
  std::int32_t RegCloseKey(TRegKey Key) override;

  // Names and paths as the registry compares them.
  static std::string Folded(std::string_view Text);

 protected:
  // Whether the handle is open with the right to set values.
  bool MaySetValues(TRegKey Key) const;

 private:
  struct TNode {
    std::string Path; // as first written
    std::uint32_t AllowedAccess;
    std::vector<TNamedValue> Values;                     // in the order first written
    std::unordered_map<std::string, std::size_t> Places; // folded name -> place in Values
  };
  struct THandle {
    std::string Key; // folded path
    std::uint32_t Access;
  };
  TNode& Node(std::string_view Path);
  const TNode* Find(std::string_view Path) const;
  // The value's place among the key's values; their count when it has none of that name.
  static std::size_t IndexOf(const TNode& Key, std::string_view Name);
  static const TRegValue* FindValue(const TNode& Key, std::string_view Name);
  static void Store(TNode& Key, std::string_view Name, TRegValue Value);

  std::map<std::string, TNode> FKeys; // by folded path
  std::map<TRegKey, THandle> FHandles;
  std::uintptr_t FLastHandle = 0x100;
};
