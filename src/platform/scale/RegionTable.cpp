#include "platform/scale/RegionTable.h"

#include <cstdlib>
#include <utility>

void TRegionTable::Add(TRegionHandle Region, TRegionOutline Outline) {
  FRegions.insert_or_assign(Region, std::move(Outline));
}

const TRegionOutline& TRegionTable::Get(TRegionHandle Region) const {
  const auto Found = FRegions.find(Region);
  if (Found == FRegions.end())
    std::abort(); // a region used after it was deleted or given to a window
  return Found->second;
}

void TRegionTable::Combine(TRegionHandle Target, TRegionHandle First, TRegionHandle Second,
                           TRegionCombine Mode) {
  if (Mode != TRegionCombine::Or)
    std::abort(); // only the union is kept
  TRegionOutline United = Get(First);
  United.Unite(Get(Second));
  Get(Target); // must exist
  FRegions.insert_or_assign(Target, std::move(United));
}

void TRegionTable::Delete(TRegionHandle Region) {
  Get(Region); // must exist
  FRegions.erase(Region);
}

TRegionOutline TRegionTable::Take(TRegionHandle Region) {
  TRegionOutline Taken = Get(Region);
  FRegions.erase(Region);
  return Taken;
}
