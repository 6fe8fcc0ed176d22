#pragma once
// The level scene (build index 1): one course, built from pools that level assembly places per
// layout. Built in steps over frames, so its load reports progress and never stalls a frame.
#include "platform/core/Scene.h"

class LevelScene {
 public:
  static constexpr int kBuildIndex = 1;
  /// Platform tiles in the pool; no layout uses more.
  static constexpr int kPlatformTiles = 60;
  /// Tiles built per load step.
  static constexpr int kTilesPerStep = 10;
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
