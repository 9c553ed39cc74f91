/*
 * Maps a resource name to a handle, its place in the list plus one, and maps a handle back to the
 * icon's bytes or name.
 */
#include "platform/emulation/IconResources.h"

#include <algorithm>
#include <cctype>

namespace {
bool SameName(std::string_view A, std::string_view B) {
  return std::ranges::equal(A, B, [](char X, char Y) {
    // tolower is undefined for a negative char, hence the casts.
    return std::tolower(static_cast<unsigned char>(X)) ==
           std::tolower(static_cast<unsigned char>(Y));
  });
}
} // namespace

TIconHandle TIconResources::Load(std::string_view Name) const {
  // Of two icons with equal names the first wins.
  for (std::size_t Index = 0; Index < FIcons.size(); ++Index)
    if (SameName(FIcons[Index].Name, Name))
      return static_cast<TIconHandle>(Index + 1);
  return TIconHandle::None;
}

std::span<const std::uint8_t> TIconResources::IcoOf(TIconHandle Icon) const {
  const auto Number = static_cast<std::size_t>(Icon);
  // Zero must be refused before 1 is taken off, or the unsigned index would wrap.
  if (Number == 0 || Number > FIcons.size())
    return {};
  return FIcons[Number - 1].Ico;
}

std::string TIconResources::NameOf(TIconHandle Icon) const {
  const auto Number = static_cast<std::size_t>(Icon);
  return Number == 0 || Number > FIcons.size() ? "none" : FIcons[Number - 1].Name;
}
