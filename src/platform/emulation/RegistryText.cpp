/*
 * Converts between registry export text and typed values in both directions. Decoded first turns a
 * file's bytes into UTF-8; Read then joins continued lines, follows which section it is in and
 * parses the value lines of the wanted key. The parsers consume a string_view from the front and
 * return nullopt on the first thing they don't accept, which drops that line alone. Write goes the
 * other way, picking for each value the most readable form that reads back as the same type and
 * bytes.
 */
#include "platform/emulation/RegistryText.h"

#include "platform/Utf16.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedRegistry.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace RegistryText {
namespace {

using namespace WinValues;

constexpr std::string_view Header = "Windows Registry Editor Version 5.00";

bool SameFolded(std::string_view A, std::string_view B) {
  return TEmulatedRegistry::Folded(A) == TEmulatedRegistry::Folded(B);
}

// Taking '\r' here is what makes CRLF files read like LF ones.
std::string_view TrimmedEnd(std::string_view Line) {
  while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t' || Line.back() == '\r'))
    Line.remove_suffix(1);
  return Line;
}

// Applied to continuation lines only; an indented value line keeps its blanks and so fails to
// parse.
std::string_view TrimmedStart(std::string_view Line) {
  while (!Line.empty() && (Line.front() == ' ' || Line.front() == '\t'))
    Line.remove_prefix(1);
  return Line;
}

std::optional<std::uint32_t> HexDigit(char C) {
  if (C >= '0' && C <= '9')
    return static_cast<std::uint32_t>(C - '0');
  if (C >= 'a' && C <= 'f')
    return static_cast<std::uint32_t>(C - 'a' + 10);
  if (C >= 'A' && C <= 'F')
    return static_cast<std::uint32_t>(C - 'A' + 10);
  return std::nullopt;
}

// A number of 1 to `MaxDigits` hex digits, the whole of `Text`.
std::optional<std::uint32_t> HexNumber(std::string_view Text, std::size_t MaxDigits) {
  // Callers pass at most 8 digits, which fill 32 bits exactly, so the shift below loses nothing.
  if (Text.empty() || Text.size() > MaxDigits)
    return std::nullopt;
  std::uint32_t Number = 0;
  for (const char C : Text) {
    const auto Digit = HexDigit(C);
    if (!Digit)
      return std::nullopt;
    Number = Number << 4 | *Digit;
  }
  return Number;
}

// A quoted text at the start of `Rest`, with \\ and \" undone; `Rest` then follows the closing
// quote.
std::optional<std::string> Quoted(std::string_view& Rest) {
  if (Rest.empty() || Rest.front() != '"')
    return std::nullopt;
  std::string Text;
  for (std::size_t At = 1; At < Rest.size(); ++At) {
    const char C = Rest[At];
    if (C == '"') {
      // `Rest` moves only on success; on a failure the caller still has the whole text.
      Rest.remove_prefix(At + 1);
      return Text;
    }
    if (C == '\\') {
      // Steps onto the escaped character, which the line below the check then adds. An escape of
      // anything else, such as \n, makes the whole text unreadable.
      if (++At == Rest.size() || (Rest[At] != '\\' && Rest[At] != '"'))
        return std::nullopt;
    }
    Text += Rest[At];
  }
  return std::nullopt; // no closing quote
}

// Empty text gives an empty list, so "hex:" is a value with no data, while "01," and "01,,02"
// fail.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view Text) {
  std::vector<std::uint8_t> Bytes;
  while (!Text.empty()) {
    const std::size_t Comma = Text.find(',');
    const auto Byte = HexNumber(Text.substr(0, Comma), 2);
    if (!Byte)
      return std::nullopt;
    Bytes.push_back(static_cast<std::uint8_t>(*Byte));
    if (Comma == std::string_view::npos)
      break;
    Text.remove_prefix(Comma + 1);
    if (Text.empty())
      return std::nullopt; // a comma with no byte after it
  }
  return Bytes;
}

std::optional<TStoredValue> Data(std::string_view Text) {
  if (Text.starts_with('"')) {
    const auto String = Quoted(Text);
    // Anything after the closing quote, even a blank, makes the line unreadable.
    if (!String || !Text.empty())
      return std::nullopt;
    TStoredValue Value{RegSz, {String->begin(), String->end()}};
    // The stored form includes the terminating zero, which the text does not show: "ab" becomes
    // the bytes 61 62 00.
    Value.Data.push_back(0);
    return Value;
  }
  if (Text.starts_with("dword:")) {
    const auto Number = HexNumber(Text.substr(6), 8);
    if (!Number)
      return std::nullopt;
    TStoredValue Value{RegDword, std::vector<std::uint8_t>(4)};
    // Lowest byte first, whatever the machine's byte order: dword:00000102 becomes 02 01 00 00.
    for (int Index = 0; Index < 4; ++Index)
      Value.Data[static_cast<std::size_t>(Index)] = static_cast<std::uint8_t>(*Number >> 8 * Index);
    return Value;
  }
  std::uint32_t Type = RegBinary;
  // Tested before plain "hex", which is a prefix of it and would leave "(" where the colon is
  // expected.
  if (Text.starts_with("hex(")) {
    const std::size_t Close = Text.find(')');
    const auto Number =
        Close == std::string_view::npos ? std::nullopt : HexNumber(Text.substr(4, Close - 4), 8);
    if (!Number)
      return std::nullopt;
    Type = *Number;
    Text.remove_prefix(Close + 1);
  } else if (Text.starts_with("hex")) {
    Text.remove_prefix(3);
  } else {
    return std::nullopt;
  }
  if (!Text.starts_with(':'))
    return std::nullopt;
  auto Bytes = HexBytes(Text.substr(1));
  if (!Bytes)
    return std::nullopt;
  return TStoredValue{Type, std::move(*Bytes)};
}

std::optional<TNamedValue> ValueLine(std::string_view Line) {
  std::string Name;
  // The unnamed value is held under an empty name, which Write turns back into "@".
  if (Line.starts_with('@')) {
    Line.remove_prefix(1);
  } else {
    auto QuotedName = Quoted(Line);
    if (!QuotedName)
      return std::nullopt;
    Name = std::move(*QuotedName);
  }
  if (!Line.starts_with('='))
    return std::nullopt;
  auto Value = Data(Line.substr(1));
  if (!Value)
    return std::nullopt;
  return TNamedValue{std::move(Name), std::move(*Value)};
}

// The text in quotes, with \\ and \".
std::string Escaped(std::string_view Text) {
  std::string Result = "\"";
  for (const char C : Text) {
    if (C == '\\' || C == '"')
      Result += '\\';
    Result += C;
  }
  return Result + '"';
}

// The bytes of a REG_SZ as the text that reads back as them, if there is one.
std::optional<std::string_view> AsText(const std::vector<std::uint8_t>& Data) {
  if (Data.empty() || Data.back() != 0)
    return std::nullopt;
  const std::string_view Text(reinterpret_cast<const char*>(Data.data()), Data.size() - 1);
  // The length 3 is needed because the set begins with a zero, which would otherwise end it at
  // once. The round trip through UTF-16 rejects bytes that are not valid UTF-8, since they would
  // not come back unchanged.
  if (Text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos ||
      ToUtf8(ToUtf16(Text)) != Text)
    return std::nullopt;
  return Text;
}

std::string Hex(std::uint32_t Type, const std::vector<std::uint8_t>& Data) {
  char Digits[16];
  // The longest result, "hex(ffffffff):", is 14 characters and a zero, so 16 bytes are enough.
  std::snprintf(Digits, sizeof Digits, "hex(%x):", Type);
  std::string Result = Type == RegBinary ? "hex:" : Digits;
  for (std::size_t Index = 0; Index < Data.size(); ++Index) {
    std::snprintf(Digits, sizeof Digits, Index == 0 ? "%02x" : ",%02x", Data[Index]);
    Result += Digits;
  }
  return Result;
}

std::string DataText(const TStoredValue& Value) {
  if (Value.Type == RegSz)
    if (const auto Text = AsText(Value.Data))
      return Escaped(*Text);
  // A dword of another length falls through to Hex, which keeps its type and its exact bytes.
  if (Value.Type == RegDword && Value.Data.size() == 4) {
    std::uint32_t Number = 0;
    // Starts from the last byte, the highest, to undo the order in which Data stores them.
    for (int Index = 3; Index >= 0; --Index)
      Number = Number << 8 | Value.Data[static_cast<std::size_t>(Index)];
    char Digits[16];
    std::snprintf(Digits, sizeof Digits, "dword:%08x", Number);
    return Digits;
  }
  return Hex(Value.Type, Value.Data);
}

// The lines of `Text` without their line ends, hex lists that go on over lines ending in "\"
// joined into one.
std::vector<std::string> Lines(std::string_view Text) {
  std::vector<std::string> Result;
  bool Continued = false;
  while (!Text.empty()) {
    // A last line without '\n' gives npos, which the clamp turns into the end of the text; the
    // second clamp keeps the removal within it.
    const std::size_t End = std::min(Text.find('\n'), Text.size());
    std::string_view Line = TrimmedEnd(Text.substr(0, End));
    Text.remove_prefix(std::min(End + 1, Text.size()));
    if (Continued)
      Line = TrimmedStart(Line);
    // A line must hold "=hex" to start a continuation, so that a comment without it that happens
    // to end in ",\" does not swallow the next line.
    const bool Continues =
        Line.ends_with(",\\") && (Continued || Line.find("=hex") != std::string_view::npos);
    // Only the backslash goes. The comma stays to part the bytes: "hex:01,\" followed by "  02"
    // becomes "hex:01,02".
    if (Continues)
      Line.remove_suffix(1);
    // `Continued` is set only after a line has been stored, so there is a last one to add to.
    if (Continued)
      Result.back() += Line;
    else
      Result.emplace_back(Line);
    Continued = Continues;
  }
  return Result;
}

} // namespace

std::optional<std::string> Decoded(std::string_view Bytes) {
  std::string Text;
  const bool Little = Bytes.starts_with("\xFF\xFE");
  if (Little || Bytes.starts_with("\xFE\xFF")) {
    if (Bytes.size() % 2 != 0)
      return std::nullopt;
    std::u16string Units;
    // The mark takes one unit. The size is at least 2 here, so the subtraction cannot wrap.
    Units.reserve(Bytes.size() / 2 - 1);
    for (std::size_t At = 2; At < Bytes.size(); At += 2) {
      // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
      // other half of the unit.
      const auto First = static_cast<unsigned char>(Bytes[At]);
      const auto Second = static_cast<unsigned char>(Bytes[At + 1]);
      Units.push_back(static_cast<char16_t>(Little ? Second << 8 | First : First << 8 | Second));
    }
    Text = ToUtf8(Units);
  } else {
    if (Bytes.starts_with("\xEF\xBB\xBF"))
      Bytes.remove_prefix(3);
    Text = Bytes;
  }
  // Text has no zero: UTF-16 without its mark, or no text at all.
  if (Text.find('\0') != std::string::npos)
    return std::nullopt;
  return Text;
}

std::vector<TNamedValue> Read(std::string_view Text, std::string_view KeyName) {
  std::vector<TNamedValue> Values;
  bool InKey = false;
  for (const std::string& Line : Lines(Text)) {
    if (Line.empty() || Line.starts_with(';') || Line == Header)
      continue;
    if (Line.starts_with('[')) {
      // A line that starts with '[' and ends with ']' has at least two characters, so the size
      // minus 2 cannot wrap. A key with several sections gets the values of them all.
      InKey = Line.ends_with(']') &&
              SameFolded(std::string_view(Line).substr(1, Line.size() - 2), KeyName);
      continue;
    }
    if (!InKey)
      continue;
    if (auto Value = ValueLine(Line))
      Values.push_back(std::move(*Value));
  }
  return Values;
}

std::string Write(std::string_view KeyName, const std::vector<TNamedValue>& Values) {
  std::string Text = std::string(Header) + "\n\n[" + std::string(KeyName) + "]\n";
  // The key name above is written unescaped, as Read compares it, but value names are escaped
  // because Quoted undoes that.
  for (const auto& [Name, Value] : Values)
    Text += (Name.empty() ? std::string("@") : Escaped(Name)) + "=" + DataText(Value) + "\n";
  return Text;
}

} // namespace RegistryText
