// Inflates whatever an input says: its first two bytes give the size to inflate to, the rest is
// the deflate data. The inflater must inflate it or refuse it, never reading or writing past
// either buffer (the sanitizers watch that).

#include "toolkit/Exception.h"
#include "toolkit/Inflate.h"

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2)
    return 0;
  std::vector<std::uint8_t> Output(static_cast<std::size_t>(Data[0] | Data[1] << 8));
  try {
    Inflate(std::span(Data + 2, Size - 2), Output);
  } catch (const Exception&) {
  }
  return 0;
}
