#pragma once
// The program's icon resources where the system has no resource file: each by its resource name
// (compared without regard to case, as Windows compares them), as the bytes of its ICO file,
// given by the entry point. The emulated window system hands out their handles and gives a
// window the main icon; the emulated notification icons take the pictures from here.

#include "platform/WindowSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TIconResource {
  std::string Name; // "MAINICON", compared without regard to case
  std::vector<std::uint8_t> Ico;
};

class TIconResources {
 public:
  explicit TIconResources(std::vector<TIconResource> Icons) : FIcons(std::move(Icons)) {}

  // The icon's handle, or None when no icon has that name.
  TIconHandle Load(std::string_view Name) const;
  // The ICO bytes behind a handle; empty for None, a handle not given out here, or an icon known
  // by its name only.
  std::span<const std::uint8_t> IcoOf(TIconHandle Icon) const;
  // "none" for None or a handle not given out here.
  std::string NameOf(TIconHandle Icon) const;

 private:
  std::vector<TIconResource> FIcons; // handle N is FIcons[N - 1]
};
