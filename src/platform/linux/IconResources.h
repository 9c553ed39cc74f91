#pragma once
// The program's icons on Linux, which has no resource file: each by its resource name, as the
// bytes of its ICO file, given by the entry point. The window system hands out their handles;
// the window's icon and the notification icons take the pictures from here.

#include "platform/WindowSystem.h"
#include "platform/emulation/IconLookup.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TIconResource {
  std::string Name; // "MAINICON", compared without regard to case
  std::vector<std::uint8_t> Ico;
};

class TIconResources : public TIconLookup {
 public:
  explicit TIconResources(std::vector<TIconResource> Icons) : FIcons(std::move(Icons)) {}

  // The icon's handle, or None when no icon has that name.
  TIconHandle Load(std::string_view Name) const;
  // The ICO bytes behind a handle; empty for None or a handle not given out here.
  std::span<const std::uint8_t> IcoOf(TIconHandle Icon) const override;
  std::string NameOf(TIconHandle Icon) const override;

 private:
  std::vector<TIconResource> FIcons; // handle N is FIcons[N - 1]
};
