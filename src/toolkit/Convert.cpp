/*
 * Parses a text from left to right: blanks, sign, base prefix, then digits gathered in 64 bits.
 * Every failure ends in NotAnInteger, which quotes the whole text.
 */
#include "toolkit/Convert.h"

#include "toolkit/Exception.h"

#include <cctype>
#include <limits>
#include <string>

namespace {

[[noreturn]] void NotAnInteger(std::string_view Text) {
  throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
}

int DigitValue(char Digit, int Base) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  const auto Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Digit)));
  int Value = 99;
  if (Upper >= '0' && Upper <= '9')
    Value = Upper - '0';
  else if (Upper >= 'A' && Upper <= 'F')
    Value = Upper - 'A' + 10;
  // The base decides what counts: 'A' is 10, valid in hexadecimal but -1 in decimal, and 99 fails
  // in both.
  return Value < Base ? Value : -1;
}

} // namespace

std::int32_t StrToInt(std::string_view Text) {
  std::size_t At = Text.find_first_not_of(' ');
  if (At == std::string_view::npos)
    NotAnInteger(Text);
  const bool Negative = Text[At] == '-';
  if (Text[At] == '-' || Text[At] == '+')
    ++At;
  int Base = 10;
  const std::string_view Rest = Text.substr(At);
  if (Rest.starts_with('$') || Rest.starts_with('x') || Rest.starts_with('X')) {
    Base = 16;
    At += 1;
  } else if (Rest.starts_with("0x") || Rest.starts_with("0X")) {
    Base = 16;
    At += 2;
  }
  // Catches a sign or prefix with no digits after it, such as "-" or "$".
  if (At >= Text.size())
    NotAnInteger(Text);
  // Decimal within the signed range; hexadecimal within 32 bits, taken as signed.
  const std::uint64_t Limit =
      Base == 16 ? 0xFFFFFFFFull : (Negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t Magnitude = 0;
  for (; At < Text.size(); ++At) {
    const int Digit = DigitValue(Text[At], Base);
    if (Digit < 0)
      NotAnInteger(Text);
    Magnitude = Magnitude * static_cast<unsigned>(Base) + static_cast<unsigned>(Digit);
    // Testing after each digit keeps the magnitude small enough that the next step cannot overflow
    // 64 bits.
    if (Magnitude > Limit)
      NotAnInteger(Text);
  }
  // Negation wraps in unsigned arithmetic: "-5" becomes 0xFFFFFFFB, read as -5. Likewise
  // "$FFFFFFFF" gives -1.
  const auto Bits = static_cast<std::uint32_t>(Negative ? 0 - Magnitude : Magnitude);
  return static_cast<std::int32_t>(Bits);
}
