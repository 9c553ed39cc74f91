/*
 * Hands out pixels that were given ready through Now, or that the first call of Pixels makes and
 * keeps.
 */
#include "toolkit/DeferredPixels.h"

#include "toolkit/Exception.h"

#include <utility>

std::shared_ptr<const TDeferredPixels> TDeferredPixels::Later(std::size_t Count, TMaker Make) {
  return std::make_shared<const TDeferredPixels>(Count, std::move(Make));
}

std::shared_ptr<const TDeferredPixels> TDeferredPixels::Now(std::vector<std::uint32_t> Pixels) {
  auto Made = std::make_shared<TDeferredPixels>(Pixels.size(), TMaker{});
  Made->FPixels = std::move(Pixels);
  return Made;
}

const std::vector<std::uint32_t>& TDeferredPixels::Pixels() const {
  if (FMake) {
    // Taken out first: the maker's captures go as soon as it has run.
    const TMaker Make = std::exchange(FMake, nullptr);
    FPixels = Make();
    if (FPixels.size() != FCount) {
      // Leaves zeros in the promised count, so that later calls return a buffer of the right size
      // instead of raising again.
      FPixels.assign(FCount, 0);
      throw Exception("Invalid image size");
    }
  }
  return FPixels;
}
