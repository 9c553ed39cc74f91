#include "countdown/TwoDigits.h"

#include <charconv>

std::string TwoDigits(std::int32_t Value) {
  char Text[16];
  char* End = Text;
  if (Value < 0)
    *End++ = '-';
  // The magnitude as 64 bits, so that the smallest value has one too.
  const long long Magnitude = Value < 0 ? -static_cast<long long>(Value) : Value;
  if (Magnitude < 10)
    *End++ = '0';
  End = std::to_chars(End, Text + sizeof Text, Magnitude).ptr;
  return std::string(Text, End);
}
