#pragma once
// The regions that a window system keeping its own regions has handed out, by handle, as their
// outlines (RegionOutline.h), with the window system's rules for them: a region used after it was
// deleted or given to a window is a programming error, and only their union is combined.

#include "platform/Region.h"
#include "platform/scale/RegionOutline.h"

#include <cstddef>
#include <map>

class TRegionTable {
 public:
  // `Region` is a handle not in use; the backend numbers its handles.
  void Add(TRegionHandle Region, TRegionOutline Outline);
  const TRegionOutline& Get(TRegionHandle Region) const;
  // `Target` becomes the union of the other two (any of the three may be the same).
  void Combine(TRegionHandle Target, TRegionHandle First, TRegionHandle Second,
               TRegionCombine Mode);
  void Delete(TRegionHandle Region);
  // The region leaves the table, as when a window takes it over.
  TRegionOutline Take(TRegionHandle Region);
  std::size_t Size() const { return FRegions.size(); }

 private:
  std::map<TRegionHandle, TRegionOutline> FRegions;
};
