#pragma once
// A message box that the toolkit's own window system draws, for the backends whose system has
// none of the kind the program expects (Linux): a modal dialog window owned by `Owner`, with the
// style's icon, the text, and its buttons in the classic look.

#include "platform/WindowSystem.h"

#include <cstdint>
#include <string_view>

// Shows the box through `Windows` and runs a nested message loop on it until it is answered,
// with the owner disabled meanwhile (timers keep ticking); the answer is the Windows button id
// (IDOK...). `Style` is the Windows MB_ style.
std::int32_t ShowDrawnMessageBox(TWindowSystem& Windows, TWindowHandle Owner, std::string_view Text,
                                 std::string_view Caption, std::uint32_t Style);
