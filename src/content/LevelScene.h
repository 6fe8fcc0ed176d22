#pragma once
// The level scene (build index 1): one course, built from pools that level assembly places per
// layout: 60 platform tiles, 38 buildings, 27 chasers with their activation zones, two traps of
// each kind, the key, the finish line and the runner with its camera rig, bomb and fever rush.
// Built in steps over frames, so its load reports progress and never stalls a frame.
#include "platform/core/Scene.h"

class LevelScene {
 public:
  static constexpr int kBuildIndex = 1;
  /// Pool sizes: no layout uses more.
  static constexpr int kPlatformTiles = 60;
  static constexpr int kBuildings = 38;
  static constexpr int kChasers = 27;
  static constexpr int kTrapsPerKind = 2;
  /// Tiles and chasers built per load step.
  static constexpr int kTilesPerStep = 20;
  static constexpr int kChasersPerStep = 9;
  /// Length of a tile along the course [Units: m].
  static constexpr float kTileLength = 8.0f;
  /// Height of the tiles' top face [Units: m].
  static constexpr float kPlatformHeight = 1.5f;
  /// Thickness of a tile [Units: m].
  static constexpr float kTileThickness = 1.0f;

  static void Build(SceneSteps& steps);
  /// Registers the builder under build index 1.
  static void Register();
};
