#pragma once
// The crowd generators' templates: the spectator of the instancing generator (baked mesh and
// clip on one shared instanced material) and that of the other generator (rigid parts played
// by an Animator). Each template hands out the shirt colours in turn, so a crowd is colourful
// without per-copy materials.
#include "content/crowd/BakedSpectator.h"
#include "gpuanim/CrowdShapes.h"

class CrowdTemplates {
 public:
  /// The baked spectator playing `clip` with GPU instancing. Empty (logged by the loader) when
  /// the baked assets cannot be read; a generator then logs and makes nothing.
  static CrowdTemplate InstancedSpectator(SpectatorClip clip = SpectatorClip::Cheer);
  /// The rigid-part spectator cheering under an Animator with the "Offset" cycle parameter.
  static CrowdTemplate SkinnedSpectator();
};
