#pragma once
// Window-system regions, as the window's shape is made of them.

#include <cstdint>

enum class TRegionHandle : std::uintptr_t { None = 0 };

// The Windows values of the polygon fill modes and the region combination modes.
enum class TPolyFillMode : std::int32_t { Alternate = 1, Winding = 2 };
enum class TRegionCombine : std::int32_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

enum class TRedraw { No, Yes };
