#pragma once
// The pictures of a message box's icons, 32 × 32, drawn pixel by pixel over the box's
// background: the error (a red disc with a white cross), the warning (a yellow triangle with a
// black edge and "!"), the information (a blue disc with a white "i") and the question (a blue
// disc with a white "?").
// Leaves out: blending the edges with the background (the pixels are either the picture's or the
// background's), and the larger and smaller sizes.

#include "platform/Geometry.h"
#include "platform/emulation/MessageBoxStyle.h"

#include <cstdint>
#include <vector>

namespace MessageBoxIcons {

inline constexpr std::int32_t Size = 32;
inline constexpr TColor ErrorRed{224, 0, 0};
inline constexpr TColor WarningYellow{255, 224, 0};
inline constexpr TColor InformationBlue{0, 64, 208};

// Size × Size values 0x00RRGGBB, row by row; none for TMessageBoxIcon::Nothing.
std::vector<std::uint32_t> Pixels(TMessageBoxIcon Icon, TColor Background);

} // namespace MessageBoxIcons
