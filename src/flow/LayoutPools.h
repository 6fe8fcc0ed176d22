#pragma once
// How many objects of each kind the level scene pools: what the layout being loaded needs, so a
// small level holds and costs little whatever the other layouts ask; or, for a bare level scene
// with no layout to play, the largest count of each kind over the layouts it could load.
#include <array>
#include <vector>

#include "flow/LayoutFile.h"
#include "shared/TrapType.h"

class SavedLevelData;

struct LayoutPools {
  /// Trap kinds, TrapType's values 0 to kTrapKinds - 1.
  static constexpr size_t kTrapKinds = 7;

  int chasers = 0;
  int buildings = 0;
  int platformTiles = 0;
  /// Traps of each kind, by TrapType.
  std::array<int, kTrapKinds> traps{};

  int trap(TrapType type) const { return traps[static_cast<size_t>(type)]; }

  /// What one layout asks of the scene.
  static LayoutPools Needs(const SavedLevelData& layout);
  /// The largest need of each kind over the layouts read; a refused layout needs nothing.
  static LayoutPools Of(const std::vector<LayoutFile::Loaded>& layouts);
};
