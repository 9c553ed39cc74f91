#pragma once
// A window message as the window system delivers it, before the toolkit reads anything into it.

#include <cstdint>

struct TWindowMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0; // what the window procedure answers, where the sender waits for it
};
