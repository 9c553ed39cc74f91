#pragma once
// The values of one registry key as the registry export text: a header line, then the key in
// brackets, then one line for each value.
// Implements: reading UTF-8 text with LF or CRLF line ends (blank lines and ";" comments
// skipped, hex lists continued over lines ending in a backslash), strings with a backslash or a
// quote escaped by a backslash, dword: with up to eight hex digits, hex: for REG_BINARY and
// hex(N): for any other type, "@" for the unnamed value; writing the same with LF,
// a string only when its bytes read back the same (one terminating zero, no other zero, no line
// end, valid UTF-8) and hex(1): otherwise, a dword only when it has four bytes.
// Leaves out: UTF-16 text and the older ANSI header; other keys (their sections are skipped) and
// deletions ("=-" lines, "[-...]" sections) read as lines that cannot be read, and a line that
// cannot be read stands for no value.

#include "platform/MemoryRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace RegistryText {

// The values under the section of `KeyName` (a full name such as "HKEY_CURRENT_USER\Software\X",
// compared without regard to case), in the order they stand, a name given twice included.
std::vector<TNamedValue> Read(std::string_view Text, std::string_view KeyName);

std::string Write(std::string_view KeyName, const std::vector<TNamedValue>& Values);

} // namespace RegistryText
