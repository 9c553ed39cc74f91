/*
 * Answers registry calls from one key held in memory over a settings store. Opening the key loads
 * its values when no handle is open and hands out a numbered handle with the access it was
 * granted. Queries and sets go from the handle to its folded path, then to the key's node, where a
 * map of folded names leads to places in an ordered list. A set asks the store first, changes the
 * memory and marks the handle as a writer; closing a marked handle saves the key's values.
 */
#include "platform/emulation/EmulatedRegistry.h"

#include "platform/WindowsValues.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace {

using namespace WinValues;

constexpr std::string_view ProgramKey = "Software\\Quiletta";

// The Windows error a registry call gives for the error number `Error`, `Otherwise` for those
// Windows has no closer one for.
std::int32_t WindowsError(int Error, std::int32_t Otherwise) {
  // The fallback depends on the call: an error number not listed here, such as EIO, becomes a read
  // fault when opening and a write fault when setting or closing.
  switch (Error) {
  case EACCES:
  case EPERM:
  case EROFS:
    return ErrorAccessDenied;
  case ENOENT:
  case ENOTDIR:
    return ErrorPathNotFound;
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    return ErrorDiskFull;
  default:
    return Otherwise;
  }
}

} // namespace

std::string TEmulatedRegistry::Folded(std::string_view Text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::string Result(Text);
  std::transform(Result.begin(), Result.end(), Result.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Result;
}

TEmulatedRegistry::TNode& TEmulatedRegistry::Node(std::string_view Path) {
  // An existing node is left as it is, with its first path and its allowed access; a new one
  // allows all access until SetAllowedAccess narrows it.
  auto [Found, Added] =
      FKeys.try_emplace(Folded(Path), TNode{std::string(Path), KeyAllAccess, {}, {}});
  return Found->second;
}

const TEmulatedRegistry::TNode* TEmulatedRegistry::Find(std::string_view Path) const {
  const auto Found = FKeys.find(Folded(Path));
  return Found == FKeys.end() ? nullptr : &Found->second;
}

std::size_t TEmulatedRegistry::IndexOf(const TNode& Key, std::string_view Name) {
  // Places has to match Values exactly: the count of values serves as the answer for a missing
  // name because no stored place can equal it.
  const auto Found = Key.Places.find(Folded(Name));
  return Found == Key.Places.end() ? Key.Values.size() : Found->second;
}

const TStoredValue* TEmulatedRegistry::FindValue(const TNode& Key, std::string_view Name) {
  const std::size_t Index = IndexOf(Key, Name);
  return Index == Key.Values.size() ? nullptr : &Key.Values[Index].Value;
}

void TEmulatedRegistry::Store(TNode& Key, std::string_view Name, TStoredValue Value) {
  // The count is taken before the value is appended, so it is the new value's place: with two
  // values held, a new name gets place 2. For a known name the place offered is ignored and the
  // value there is replaced.
  const auto [Place, Added] = Key.Places.try_emplace(Folded(Name), Key.Values.size());
  if (Added)
    Key.Values.push_back({std::string(Name), std::move(Value)});
  else
    Key.Values[Place->second].Value = std::move(Value); // the name keeps the case first written
}

void TEmulatedRegistry::Clear() {
  FKeys.clear();
}

int TEmulatedRegistry::Load() {
  // The store fills a local list first, so a failed load leaves the key's values as they were. On
  // success both the list and the map are emptied together, while the key's allowed access stays.
  std::vector<TNamedValue> Values;
  if (const int Error = FStore.Load(Values); Error != 0)
    return Error;
  TNode& Key = Node(ProgramKey);
  Key.Values.clear();
  Key.Places.clear();
  for (auto& [Name, Value] : Values)
    Store(Key, Name, std::move(Value)); // a name given twice: the later value, the first name
  return 0;
}

void TEmulatedRegistry::SetAllowedAccess(std::string_view Path, std::uint32_t Access) {
  Node(Path).AllowedAccess = Access;
}

std::optional<TStoredValue> TEmulatedRegistry::Value(std::string_view Path,
                                                     std::string_view Name) const {
  const TNode* Key = Find(Path);
  if (Key == nullptr)
    return std::nullopt;
  const TStoredValue* Found = FindValue(*Key, Name);
  if (Found == nullptr)
    return std::nullopt;
  return *Found;
}

std::vector<TNamedValue> TEmulatedRegistry::Values(std::string_view Path) const {
  const TNode* Key = Find(Path);
  return Key == nullptr ? std::vector<TNamedValue>() : Key->Values;
}

std::int32_t TEmulatedRegistry::RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                              TRegKey& Key) {
  if (!SubKey.empty() && SubKey.front() == '\\')
    return ErrorBadPathname;
  if (Folded(SubKey) != Folded(ProgramKey) || !FStore.Exists())
    return ErrorFileNotFound;
  // Loading replaces the values in memory, so with another handle open it would throw away what
  // that handle set and has not saved.
  if (OpenHandles() == 0)
    if (const int Error = Load(); Error != 0)
      return WindowsError(Error, ErrorReadFault);
  const TNode* Node = Find(SubKey);
  if (Node == nullptr)
    return ErrorFileNotFound;
  // Fails if even one right is asked for that the key does not allow; the rights that are allowed
  // do not make up for it.
  if ((Access & ~Node->AllowedAccess) != 0)
    return ErrorAccessDenied;
  // Numbers only count up, the first being 0x101, so a closed handle's number is not given to a
  // later one.
  Key = static_cast<TRegKey>(++FLastHandle);
  FHandles[Key] = {Folded(SubKey), Access};
  return ErrorSuccess;
}

std::int32_t TEmulatedRegistry::RegQueryValueExA(TRegKey Key, std::string_view Name,
                                                 std::uint32_t* Type, std::uint8_t* Data,
                                                 std::uint32_t* DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  if ((Handle->second.Access & KeyQueryValue) == 0)
    return ErrorAccessDenied;
  const TStoredValue* Found = FindValue(FKeys.at(Handle->second.Key), Name);
  if (Found == nullptr)
    return ErrorFileNotFound;
  const TStoredValue& Value = *Found;
  if (Type != nullptr)
    *Type = Value.Type;
  const auto Size = static_cast<std::uint32_t>(Value.Data.size());
  // Without a size the call can only ask whether the value exists and what type it has; a buffer
  // of unknown size is refused.
  if (DataSize == nullptr)
    return Data == nullptr ? ErrorSuccess : ErrorInvalidParameter;
  // Nothing is copied in part: a 10-byte value with room for 4 sets the size to 10 and leaves the
  // buffer alone. The type has been given by then.
  if (Data != nullptr && *DataSize < Size) {
    *DataSize = Size;
    return ErrorMoreData;
  }
  if (Data != nullptr)
    std::copy(Value.Data.begin(), Value.Data.end(), Data);
  *DataSize = Size;
  return ErrorSuccess;
}

std::int32_t TEmulatedRegistry::RegSetValueExA(TRegKey Key, std::string_view Name,
                                               std::uint32_t Type, const std::uint8_t* Data,
                                               std::uint32_t DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  if ((Handle->second.Access & KeySetValue) == 0)
    return ErrorAccessDenied;
  // Asked before the memory changes, so a refused set leaves the old value in place and does not
  // mark the handle as a writer.
  if (const int Error = FStore.BeginChange(Name); Error != 0)
    return WindowsError(Error, ErrorWriteFault);
  TNode& Node = FKeys.at(Handle->second.Key);
  Store(Node, Name, {Type, {Data, Data + DataSize}});
  FWriters.insert(Key);
  if (FCalls != nullptr)
    FCalls->RegSetValueExA(Node.Path, Name, Type, {Data, DataSize});
  return ErrorSuccess;
}

std::int32_t TEmulatedRegistry::RegCloseKey(TRegKey Key) {
  // The handle is gone from here on, even if the save below fails, so the caller must not close it
  // again.
  if (FHandles.erase(Key) == 0)
    return ErrorInvalidHandle;
  // Handles that set nothing do not cause a save. If two handles have set values, closing the
  // first saves both sets, and closing the second saves only if it has set something since.
  if (!FWriters.contains(Key))
    return ErrorSuccess;
  FWriters.clear(); // the save takes what every handle set
  const int Error = FStore.Save(Values(ProgramKey));
  return Error == 0 ? ErrorSuccess : WindowsError(Error, ErrorWriteFault);
}
