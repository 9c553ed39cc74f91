#include "platform/sim/SimRegistry.h"

#include "platform/WindowsValues.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

using namespace WinValues;

std::string Folded(std::string_view Text) {
  std::string Result(Text);
  std::transform(Result.begin(), Result.end(), Result.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Result;
}

std::string Shown(std::uint32_t Type, const std::vector<std::uint8_t>& Data) {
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

TSimRegistry::TNode& TSimRegistry::Node(std::string_view Path) {
  auto [Found, Added] = FKeys.try_emplace(Folded(Path), TNode{std::string(Path), KeyAllAccess, {}});
  return Found->second;
}

const TSimRegistry::TNode* TSimRegistry::Find(std::string_view Path) const {
  const auto Found = FKeys.find(Folded(Path));
  return Found == FKeys.end() ? nullptr : &Found->second;
}

void TSimRegistry::Clear() {
  FKeys.clear();
}

void TSimRegistry::CreateKey(std::string_view Path) {
  Node(Path);
}

void TSimRegistry::SetValue(std::string_view Path, std::string_view Name, std::uint32_t Type,
                            std::vector<std::uint8_t> Data) {
  Node(Path).Values[Folded(Name)] = {Type, std::move(Data)};
}

void TSimRegistry::SetAllowedAccess(std::string_view Path, std::uint32_t Access) {
  Node(Path).AllowedAccess = Access;
}

bool TSimRegistry::KeyExists(std::string_view Path) const {
  return Find(Path) != nullptr;
}

std::optional<TSimRegValue> TSimRegistry::Value(std::string_view Path,
                                                std::string_view Name) const {
  const TNode* Key = Find(Path);
  if (Key == nullptr)
    return std::nullopt;
  const auto Found = Key->Values.find(Folded(Name));
  if (Found == Key->Values.end())
    return std::nullopt;
  return Found->second;
}

std::size_t TSimRegistry::ValueCount(std::string_view Path) const {
  const TNode* Key = Find(Path);
  return Key == nullptr ? 0 : Key->Values.size();
}

std::int32_t TSimRegistry::RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                         TRegKey& Key) {
  if (!SubKey.empty() && SubKey.front() == '\\')
    return ErrorBadPathname;
  const TNode* Node = Find(SubKey);
  if (Node == nullptr)
    return ErrorFileNotFound;
  if ((Access & ~Node->AllowedAccess) != 0)
    return ErrorAccessDenied;
  Key = static_cast<TRegKey>(++FLastHandle);
  FHandles[Key] = {Folded(SubKey), Access};
  return ErrorSuccess;
}

std::int32_t TSimRegistry::RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                            std::uint8_t* Data, std::uint32_t* DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  if ((Handle->second.Access & KeyQueryValue) == 0)
    return ErrorAccessDenied;
  const auto& Values = FKeys.at(Handle->second.Key).Values;
  const auto Found = Values.find(Folded(Name));
  if (Found == Values.end())
    return ErrorFileNotFound;
  const TSimRegValue& Value = Found->second;
  if (Type != nullptr)
    *Type = Value.Type;
  const auto Size = static_cast<std::uint32_t>(Value.Data.size());
  if (DataSize == nullptr)
    return Data == nullptr ? ErrorSuccess : ErrorInvalidParameter;
  if (Data != nullptr && *DataSize < Size) {
    *DataSize = Size;
    return ErrorMoreData;
  }
  if (Data != nullptr)
    std::copy(Value.Data.begin(), Value.Data.end(), Data);
  *DataSize = Size;
  return ErrorSuccess;
}

std::int32_t TSimRegistry::RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                          const std::uint8_t* Data, std::uint32_t DataSize) {
  const auto Handle = FHandles.find(Key);
  if (Handle == FHandles.end())
    return ErrorInvalidHandle;
  if ((Handle->second.Access & KeySetValue) == 0)
    return ErrorAccessDenied;
  TNode& Node = FKeys.at(Handle->second.Key);
  std::vector<std::uint8_t> Bytes(Data, Data + DataSize);
  FJournal.Add("registry: " + Node.Path + "\\" + std::string(Name) + " := " + Shown(Type, Bytes));
  Node.Values[Folded(Name)] = {Type, std::move(Bytes)};
  return ErrorSuccess;
}

std::int32_t TSimRegistry::RegCloseKey(TRegKey Key) {
  return FHandles.erase(Key) == 1 ? ErrorSuccess : ErrorInvalidHandle;
}
