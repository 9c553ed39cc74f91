#pragma once
// Message numbers handed out by name, as RegisterWindowMessageA hands them out, for the backends
// that are not Windows: there they are the program's own (no other program shares them), and
// the backend posts them itself where Windows' shell would broadcast one.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TRegisteredMessages {
 public:
  // The number of `Name`, made at its first registration; names differ only in case share it.
  // 0 once the range is used up.
  std::uint32_t Register(std::string_view Name);

 private:
  std::map<std::string, std::uint32_t> FNumbers; // by the name in lower case
};
