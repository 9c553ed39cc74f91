#pragma once
// The clock of the Linux message wait: milliseconds of CLOCK_MONOTONIC, which neither a change
// of the wall clock nor a suspended system moves backwards.

#include <cstdint>
#include <ctime>

inline std::uint64_t MonotonicMs() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<std::uint64_t>(Now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(Now.tv_nsec) / 1000000;
}
