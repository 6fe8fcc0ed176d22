#pragma once
// The level scene (build index 1): one course, built from pools that level assembly places per
// layout (platform tiles, buildings, chasers with their activation zones, traps of each kind:
// as many as the layout being loaded needs, so a small level holds and costs little whatever
// the other layouts ask), the key, the finish line and the runner with its camera rig, bomb and
// fever rush. Built in steps over frames, so its load reports progress and never stalls a frame.
#include <array>

#include "flow/LayoutPools.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

class LevelScene {
 public:
  static constexpr int kBuildIndex = 1;
  /// The pools a build makes now: what the layout of the level queue's current position needs,
  /// or, with no layout to play (a bare level scene), the largest need over the assets folder's.
  static LayoutPools PoolsToBuild();
  /// Tiles, buildings and chasers built per load step.
  static constexpr int kTilesPerStep = 20;
  static constexpr int kBuildingsPerStep = 40;
  static constexpr int kChasersPerStep = 9;
  /// Length of a tile along the course [Units: m].
  static constexpr float kTileLength = 8.0f;
  /// Height of the tiles' top face [Units: m].
  static constexpr float kPlatformHeight = 1.5f;
  /// Thickness of a tile [Units: m].
  static constexpr float kTileThickness = 1.0f;
  /// Pool indices of the gap tiles, whose floor has a pit across the course. Every layout shares
  /// the pool, so a level has each gap its tile count reaches: none up to 15 tiles, then one
  /// every 6 to 7 tiles, none of them the last tile (the finish line's) of a shipped layout.
  static constexpr std::array<int, 7> kGapTiles{15, 21, 28, 35, 42, 49, 56};
  static constexpr bool IsGapTile(int index) {
    for (int gap : kGapTiles) {
      if (gap == index) return true;
    }
    return false;
  }
  /// A building that a chaser climbs down from stands beside the course with its front this far
  /// from the middle (x = -3.5 turned 90 degrees, or 3.5 turned 270), so that the climb lands on
  /// the course; the others stand further out [Units: m].
  static constexpr float kRoofCrawlerBuildingX = 3.5f;

  struct Placement {
    Vector3 position;
    Vector3 euler;
  };
  /// Where a chaser waits on the roof of such a building to climb down its front: standing on
  /// the roof 1 m behind the front and 2 m along it toward the finish, facing the course (the
  /// building's own rotation). `roofLocal` is the roof's local position in the building (the
  /// layout's crawl position), the height of the roof's top face.
  static Placement RoofCrawler(const Vector3& buildingPos, const Vector3& buildingEuler, const Vector3& roofLocal);

  static void Build(SceneSteps& steps);
  /// Registers the builder under build index 1.
  static void Register();
};
