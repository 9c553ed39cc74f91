#pragma once

#include <cstdint>
#include <string>

// A value in decimal with at least two digits: 7 gives "07", 42 "42", -5 "-05".
std::string TwoDigits(std::int32_t Value);
