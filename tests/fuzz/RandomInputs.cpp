// Runs the fuzz target on pseudo-random inputs, for builds without libFuzzer: a fixed seed and
// a fixed count, so that every run tries the same inputs. `RandomInputs [count] [seed]`.
//
// Most inputs are well-formed keys with a few bytes changed: a byte changed in a key that loads
// in full makes the load stop at each of its steps in turn, which bytes drawn at random almost
// never reach. The rest are random bytes.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

// In the fuzz target's format: a flags byte (0: the key there, writable), then for each value
// its name (0 Left, 1 Top, 2 Time, 3 ClosePromt), its type (0 REG_DWORD, 1 REG_SZ), a length
// and the data. Left 10, Top 20, Time "02:30", ClosePromt 0.
const std::vector<std::uint8_t> WholeKey = {
    0,                                // the flags
    0, 0, 4, 10,  0,   0,   0,        // Left
    1, 0, 4, 20,  0,   0,   0,        // Top
    2, 1, 5, '0', '2', ':', '3', '0', // Time
    3, 0, 4, 0,   0,   0,   0,        // ClosePromt
};
// The same with a time of a megabyte: length 255, 5 bytes "08:45", size 255 (1 MiB), fill '7'.
const std::vector<std::uint8_t> LongTime = {
    0,                                                // the flags
    0, 0, 4,   10, 0,   0,   0,                       // Left
    1, 0, 4,   20, 0,   0,   0,                       // Top
    2, 1, 255, 5,  '0', '8', ':', '4', '5', 255, '7', // Time
    3, 0, 4,   1,  0,   0,   0,                       // ClosePromt
};

} // namespace

int main(int Count, char** Arguments) {
  const unsigned long Runs = Count > 1 ? std::strtoul(Arguments[1], nullptr, 10) : 20000;
  std::mt19937 Random(Count > 2 ? static_cast<unsigned>(std::strtoul(Arguments[2], nullptr, 10))
                                : 20261218u);
  std::vector<std::uint8_t> Input;
  for (unsigned long Run = 0; Run < Runs; ++Run) {
    const unsigned Kind = Random() % 256;
    if (Kind < 64) {
      // Mostly short inputs, as short records reach the interesting values soonest.
      Input.resize(Random() % 4 == 0 ? Random() % 600 : Random() % 48);
      for (std::uint8_t& Byte : Input)
        Byte = static_cast<std::uint8_t>(Random());
    } else {
      Input = Kind == 64 ? LongTime : WholeKey; // long values are slow: one in 256
      for (unsigned Change = Random() % 4; Change > 0 && !Input.empty(); --Change) {
        const std::size_t At = Random() % Input.size();
        switch (Random() % 4) {
        case 0:
          Input.erase(Input.begin() + static_cast<std::ptrdiff_t>(At));
          break;
        case 1:
          Input.insert(Input.begin() + static_cast<std::ptrdiff_t>(At),
                       static_cast<std::uint8_t>(Random()));
          break;
        default:
          Input[At] = static_cast<std::uint8_t>(Random());
        }
      }
    }
    LLVMFuzzerTestOneInput(Input.data(), Input.size());
  }
  std::printf("%s: %lu executions, no failure\n", Arguments[0], Runs);
  return 0;
}
