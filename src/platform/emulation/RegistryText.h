#pragma once
// The values of one registry key as the registry export text: a header line, then the key in
// brackets, then one line for each value.
// Implements: reading a file of UTF-16LE or UTF-16BE text after its byte order mark (as the
// Windows registry editor exports) or of UTF-8 with or without one, each with LF or CRLF line
// ends (blank lines and ";" comments skipped, hex lists continued over lines ending in a
// backslash), strings with a backslash or a quote escaped by a backslash, dword: with up to eight
// hex digits, hex: for REG_BINARY and hex(N): for any other type, "@" for the unnamed value;
// writing the same as UTF-8 with LF, a string only when its bytes read back the same (one
// terminating zero, no other zero, no line end, valid UTF-8) and hex(1): otherwise, a dword only
// when it has four bytes.
// Leaves out: UTF-16 without its byte order mark and other encodings (text with a zero in it is
// in none known), the older ANSI header; other keys (their sections are skipped) and deletions
// ("=-" lines, "[-...]" sections) read as lines that cannot be read, and a line that cannot be
// read stands for no value.

#include "platform/emulation/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RegistryText {

// The text of a file's bytes as UTF-8, none when they are in no encoding known.
std::optional<std::string> Decoded(std::string_view Bytes);

// The values under the section of `KeyName` (a full name such as "HKEY_CURRENT_USER\Software\X",
// compared without regard to case), in the order they stand, a name given twice included.
std::vector<TNamedValue> Read(std::string_view Text, std::string_view KeyName);

std::string Write(std::string_view KeyName, const std::vector<TNamedValue>& Values);

} // namespace RegistryText
