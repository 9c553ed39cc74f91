// Runs the fuzz target on pseudo-random inputs, for builds without libFuzzer: a fixed seed and
// a fixed count, so that every run tries the same inputs. `RandomInputs [count] [seed]`.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

int main(int Count, char** Arguments) {
  const unsigned long Runs = Count > 1 ? std::strtoul(Arguments[1], nullptr, 10) : 20000;
  std::mt19937 Random(Count > 2 ? static_cast<unsigned>(std::strtoul(Arguments[2], nullptr, 10))
                                : 20261218u);
  std::vector<std::uint8_t> Input;
  for (unsigned long Run = 0; Run < Runs; ++Run) {
    // Mostly short inputs, as short records reach the interesting values soonest.
    Input.resize(Random() % 4 == 0 ? Random() % 600 : Random() % 48);
    for (std::uint8_t& Byte : Input)
      Byte = static_cast<std::uint8_t>(Random());
    LLVMFuzzerTestOneInput(Input.data(), Input.size());
  }
  std::printf("%s: %lu executions, no failure\n", Arguments[0], Runs);
  return 0;
}
