#pragma once
// Pixels made the first time they are asked for, then kept; what made them is let go then. A
// picture's 2× copy waits here until a window at a scale draws it.

#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDeferredPixels : public TDoubleSource {
 public:
  using TMaker = std::function<std::vector<std::uint32_t>()>;

  // `Count` values, made by `Make` when first asked for: a maker that gives another count raises
  // Exception then.
  static std::shared_ptr<const TDeferredPixels> Later(std::size_t Count, TMaker Make);
  static std::shared_ptr<const TDeferredPixels> Now(std::vector<std::uint32_t> Pixels);

  TDeferredPixels(std::size_t Count, TMaker Make) : FCount(Count), FMake(std::move(Make)) {}
  const std::uint32_t* DoublePixels() const override { return Pixels().data(); }
  const std::vector<std::uint32_t>& Pixels() const;
  std::size_t Count() const { return FCount; }
  bool Made() const { return !FMake; }

 private:
  std::size_t FCount;
  mutable TMaker FMake; // none once made
  mutable std::vector<std::uint32_t> FPixels;
};
