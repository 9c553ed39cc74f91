/*
 * Numbers names from 0xC000 upwards in the order of their first registration, the map's size
 * serving as the counter.
 */
#include "platform/emulation/RegisteredMessages.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::uint32_t First = 0xC000;
constexpr std::uint32_t Last = 0xFFFF;

std::string Folded(std::string_view Name) {
  std::string Key(Name);
  std::transform(Key.begin(), Key.end(), Key.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Key;
}

} // namespace

std::uint32_t TRegisteredMessages::Register(std::string_view Name) {
  if (Name.empty())
    return 0;
  std::string Key = Folded(Name);
  if (const auto Known = FNumbers.find(Key); Known != FNumbers.end())
    return Known->second;
  // Entries are not erased, so the size is the next free offset: with two names held, the third
  // gets 0xC002.
  const auto Next = static_cast<std::uint32_t>(First + FNumbers.size());
  if (Next > Last)
    return 0;
  FNumbers.emplace(std::move(Key), Next);
  return Next;
}
