#pragma once
// The program's icons behind the handles that the window system's LoadIconResource hands out, as
// the emulated notification icons need them: the bytes of each one's ICO file, for its pictures,
// and its name, for the record of the shell's requests.

#include "platform/WindowSystem.h"

#include <cstdint>
#include <span>
#include <string>

class TIconLookup {
 public:
  virtual ~TIconLookup() = default;
  // Empty for None, a handle not given out, or an icon known by its name only.
  virtual std::span<const std::uint8_t> IcoOf(TIconHandle Icon) const = 0;
  // "none" for None or a handle not given out.
  virtual std::string NameOf(TIconHandle Icon) const = 0;
};
