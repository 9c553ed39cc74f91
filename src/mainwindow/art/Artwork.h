#pragma once
// The main window's artwork, carried in the program: Windows BMP files as made by
// tools/artwork/make-artwork. Each image strip has its images side by side and a 1-bit mask
// in which white marks the transparent pixels.

#include <cstdint>
#include <span>

namespace Artwork {
extern const std::span<const std::uint8_t> Skin;
extern const std::span<const std::uint8_t> OnOff;
extern const std::span<const std::uint8_t> OnOffMask;
extern const std::span<const std::uint8_t> Arrows;
extern const std::span<const std::uint8_t> ArrowsMask;
extern const std::span<const std::uint8_t> CloseHide;
extern const std::span<const std::uint8_t> CloseHideMask;
extern const std::span<const std::uint8_t> About;
extern const std::span<const std::uint8_t> AboutMask;
} // namespace Artwork
