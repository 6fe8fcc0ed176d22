/*
 * Needs counts what one layout uses, and Of takes the maximum of each count separately, so the
 * result can match no single layout: 3 chasers with 1 building and 1 chaser with 4 buildings give
 * 3 and 4.
 */
#include "flow/LayoutPools.h"

#include <algorithm>

#include "flow/SavedLevelData.h"

LayoutPools LayoutPools::Needs(const SavedLevelData& layout) {
  LayoutPools p;
  p.chasers = layout.agentsCount;
  p.buildings = static_cast<int>(layout.buildingsPos.size());
  p.platformTiles = layout.platformQuadCount;
  for (TrapType t : layout.trapTypes) {
    const auto k = static_cast<size_t>(t);
    // Guards the array: a kind without a slot is not counted.
    if (k < kTrapKinds) ++p.traps[k];
  }
  return p;
}

LayoutPools LayoutPools::Of(const std::vector<LayoutFile::Loaded>& layouts) {
  LayoutPools p;
  for (const LayoutFile::Loaded& l : layouts) {
    if (!l.data) continue;
    const LayoutPools n = Needs(*l.data);
    p.chasers = std::max(p.chasers, n.chasers);
    p.buildings = std::max(p.buildings, n.buildings);
    p.platformTiles = std::max(p.platformTiles, n.platformTiles);
    for (size_t k = 0; k < kTrapKinds; ++k) p.traps[k] = std::max(p.traps[k], n.traps[k]);
  }
  return p;
}
