/*
 * Holds the registry in two maps: keys by their folded path, and open handles, each with the
 * folded path and the access it was opened with. The owner fills the keys by path, and a path not
 * yet known makes its key. The registry calls go from handle to key to value, checking the handle
 * first, then its access, then the name. Within a key the values lie in a list in written order,
 * and a second map gives each folded name its place there, so the two have to change together.
 */
#include "platform/emulation/MemoryRegistry.h"

#include "platform/WindowsValues.h"

#include <algorithm>
#include <cctype>

using namespace WinValues;

std::string TMemoryRegistry::Folded(std::string_view Text) {
  std::string Result(Text);
  // The lambda takes an unsigned char because tolower is undefined for negative values.
  std::transform(Result.begin(), Result.end(), Result.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Result;
}

// Finds the key or makes it. try_emplace leaves an existing key alone, so its path keeps the case
// it was first given and its allowed access stays. A new key allows full access until
// SetAllowedAccess narrows it.
TMemoryRegistry::TNode& TMemoryRegistry::Node(std::string_view Path) {
  auto [Found, Added] =
      FKeys.try_emplace(Folded(Path), TNode{std::string(Path), KeyAllAccess, {}, {}});
  return Found->second;
}

// Unlike Node, this makes no key, so asking about a path leaves the registry as it was.
const TMemoryRegistry::TNode* TMemoryRegistry::Find(std::string_view Path) const {
  const auto Found = FKeys.find(Folded(Path));
  return Found == FKeys.end() ? nullptr : &Found->second;
}

std::size_t TMemoryRegistry::IndexOf(const TNode& Key, std::string_view Name) {
  const auto Found = Key.Places.find(Folded(Name));
  return Found == Key.Places.end() ? Key.Values.size() : Found->second;
}

const TRegValue* TMemoryRegistry::FindValue(const TNode& Key, std::string_view Name) {
  const std::size_t Index = IndexOf(Key, Name);
  return Index == Key.Values.size() ? nullptr : &Key.Values[Index].Value;
}

void TMemoryRegistry::Store(TNode& Key, std::string_view Name, TRegValue Value) {
  // The count before the push is the place the new value will take: in a key with two values a new
  // name gets place 2, and push_back then puts it there.
  const auto [Place, Added] = Key.Places.try_emplace(Folded(Name), Key.Values.size());
  if (Added)
    Key.Values.push_back({std::string(Name), std::move(Value)});
  else
    Key.Values[Place->second].Value = std::move(Value); // the name keeps the case first written
}

void TMemoryRegistry::Clear() {
  FKeys.clear();
}

void TMemoryRegistry::CreateKey(std::string_view Path) {
  Node(Path);
}

void TMemoryRegistry::SetValue(std::string_view Path, std::string_view Name, std::uint32_t Type,
                               std::vector<std::uint8_t> Data) {
  Store(Node(Path), Name, {Type, std::move(Data)});
}

void TMemoryRegistry::ClearValues(std::string_view Path) {
  TNode& Key = Node(Path);
  // A place left behind would point past the end of the emptied list, and Store would take the
  // name as already present.
  Key.Values.clear();
  Key.Places.clear();
}

void TMemoryRegistry::SetAllowedAccess(std::string_view Path, std::uint32_t Access) {
  Node(Path).AllowedAccess = Access;
}

bool TMemoryRegistry::KeyExists(std::string_view Path) const {
  return Find(Path) != nullptr;
}

std::optional<TRegValue> TMemoryRegistry::Value(std::string_view Path,
                                                std::string_view Name) const {
  const TNode* Key = Find(Path);
  if (Key == nullptr)
    return std::nullopt;
  const TRegValue* Found = FindValue(*Key, Name);
  if (Found == nullptr)
    return std::nullopt;
  return *Found;
}

std::size_t TMemoryRegistry::ValueCount(std::string_view Path) const {
  const TNode* Key = Find(Path);
  return Key == nullptr ? 0 : Key->Values.size();
}

std::vector<TNamedValue> TMemoryRegistry::Values(std::string_view Path) const {
  const TNode* Key = Find(Path);
  return Key == nullptr ? std::vector<TNamedValue>() : Key->Values;
}

bool TMemoryRegistry::MaySetValues(TRegKey Key) const {
  const auto Handle = FHandles.find(Key);
  return Handle != FHandles.end() && (Handle->second.Access & KeySetValue) != 0;
}

// The handle holds the folded path, so the path as first written comes from the key itself.
std::optional<std::string> TMemoryRegistry::KeyPath(TRegKey Key) const {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return std::nullopt;
  return FKeys.at(Handle->second.Key).Path;
}

std::int32_t TMemoryRegistry::RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                            TRegKey& Key) {
  if (!SubKey.empty() && SubKey.front() == '\\')
    return ErrorBadPathname;
  const TNode* Node = Find(SubKey);
  if (Node == nullptr)
    return ErrorFileNotFound;
  // One right outside the allowed ones is enough to refuse: with 1 allowed and 3 asked, 3 & ~1
  // leaves 2. Key is written only on success.
  if ((Access & ~Node->AllowedAccess) != 0)
    return ErrorAccessDenied;
  // Handles count up from 0x101, and a closed one's number is not given out again.
  Key = static_cast<TRegKey>(++FLastHandle);
  FHandles[Key] = {Folded(SubKey), Access};
  return ErrorSuccess;
}

std::int32_t TMemoryRegistry::RegQueryValueExA(TRegKey Key, std::string_view Name,
                                               std::uint32_t* Type, std::uint8_t* Data,
                                               std::uint32_t* DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  // The access asked for at opening decides, so a later SetAllowedAccess does not change what an
  // open handle may do.
  if ((Handle->second.Access & KeyQueryValue) == 0)
    return ErrorAccessDenied;
  const TRegValue* Found = FindValue(FKeys.at(Handle->second.Key), Name);
  if (Found == nullptr)
    return ErrorFileNotFound;
  const TRegValue& Value = *Found;
  // Set before the size is looked at, so a caller whose buffer is too small still learns the type.
  if (Type != nullptr)
    *Type = Value.Type;
  const auto Size = static_cast<std::uint32_t>(Value.Data.size());
  // Without a size the caller can ask only for the type or whether the value exists; a buffer of
  // unknown length is refused.
  if (DataSize == nullptr)
    return Data == nullptr ? ErrorSuccess : ErrorInvalidParameter;
  // For a value of 5 bytes and a buffer of 4, nothing is copied and the size becomes 5. A null
  // Data skips this, so a caller can ask for the size first and succeed.
  if (Data != nullptr && *DataSize < Size) {
    *DataSize = Size;
    return ErrorMoreData;
  }
  if (Data != nullptr)
    std::copy(Value.Data.begin(), Value.Data.end(), Data);
  *DataSize = Size;
  return ErrorSuccess;
}

std::int32_t TMemoryRegistry::RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                             const std::uint8_t* Data, std::uint32_t DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  if ((Handle->second.Access & KeySetValue) == 0)
    return ErrorAccessDenied;
  // Takes exactly DataSize bytes; a string's terminating zero is kept only if the caller counted
  // it.
  Store(FKeys.at(Handle->second.Key), Name, {Type, {Data, Data + DataSize}});
  return ErrorSuccess;
}

std::int32_t TMemoryRegistry::RegCloseKey(TRegKey Key) {
  // A second close of the same handle erases nothing and gets the invalid-handle error.
  return FHandles.erase(Key) == 1 ? ErrorSuccess : ErrorInvalidHandle;
}
