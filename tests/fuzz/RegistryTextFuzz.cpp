// Reads any bytes as the settings file is read (its encodings, then the registry export text)
// and checks that the values read, written and read again, are the same, and that writing is
// stable: what the written text reads as is written as the same text. Each input is tried as it
// is, as a line and as a value's data in a file of the program's key, and as the lines of such a
// file that its bytes pick, in UTF-8 and UTF-16, so that random bytes reach the value lines too.

#include "platform/Utf16.h"
#include "platform/emulation/RegistryText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view KeyName = "HKEY_CURRENT_USER\\Software\\Quiletta";
constexpr std::string_view Head = "Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Quiletta]\r\n";

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "registry text fuzz: %s\n", What);
  std::abort();
}

void Check(std::string_view Bytes) {
  const std::optional<std::string> Text = RegistryText::Decoded(Bytes);
  if (!Text)
    return;
  const std::vector<TNamedValue> Values = RegistryText::Read(*Text, KeyName);
  const std::string Written = RegistryText::Write(KeyName, Values);
  const std::optional<std::string> Again = RegistryText::Decoded(Written);
  if (!Again)
    Fail("the written text is in no known encoding");
  const std::vector<TNamedValue> ReadAgain = RegistryText::Read(*Again, KeyName);
  if (ReadAgain != Values)
    Fail("the written values read back otherwise");
  if (RegistryText::Write(KeyName, ReadAgain) != Written)
    Fail("the values read back are written otherwise");
}

// `Text` as UTF-16LE after its byte order mark, as the Windows registry editor writes it.
std::string Utf16(std::string_view Text) {
  std::string Bytes = "\xFF\xFE";
  for (const char16_t Unit : ToUtf16(Text)) {
    Bytes += static_cast<char>(Unit & 0xFF);
    Bytes += static_cast<char>(Unit >> 8);
  }
  return Bytes;
}

// A file of the program's key with a line for each byte: a name and a data that the byte picks
// (most of them lines that read as values, some not), or the section of another key or this one.
std::string Lines(std::string_view Bytes) {
  static constexpr std::string_view Name[] = {
      "\"Left\"", "\"a\\\\b\"", "\"q\\\"t\"", "@", "\"\"", "\"\xC3\xA9 \xE2\x9C\x93\"", "\"\xE9\""};
  static constexpr std::string_view Data[] = {"dword:0000000a",
                                              "dword:FFFFFFFF",
                                              "dword:1",
                                              "\"02:30\"",
                                              "\"C:\\\\x \\\"y\\\"\"",
                                              "\"\"",
                                              "\"\xE9\"",
                                              "hex:",
                                              "hex:00,ab,FF",
                                              "hex(2):25,00",
                                              "hex(1):61,00",
                                              "hex(1):61,0a,00",
                                              "hex(7):61,00,00,00",
                                              "hex(b):01,\\\r\n  02",
                                              "hex(4):01,02",
                                              "-"};
  std::string Text(Head);
  for (const char Byte : Bytes) {
    const auto Pick = static_cast<unsigned char>(Byte);
    if (Pick % 8 == 7)
      Text += Pick & 8 ? "[HKEY_CURRENT_USER\\Software\\Other]"
                       : "[hkey_current_user\\software\\quiletta]";
    else
      Text += std::string(Name[Pick % 8]) + "=" + std::string(Data[Pick / 8 % 16]);
    Text += Pick & 128 ? "\r\n" : "\n";
  }
  return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  Check(Bytes);
  const std::string Line = std::string(Head) + std::string(Bytes) + "\r\n";
  Check(Line);
  Check(Utf16(Line));
  Check(std::string(Head) + "\"Value\"=" + std::string(Bytes) + "\r\n");
  const std::string Picked = Lines(Bytes);
  Check(Picked);
  Check(Utf16(Picked));
  return 0;
}
