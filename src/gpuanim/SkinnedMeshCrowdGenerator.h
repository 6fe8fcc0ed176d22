#pragma once
// Fills a box or a ring around this object with copies of a template animated by the engine's
// own animation, each at a random playback speed and start phase. Runs once, on its first frame.
#include "gpuanim/CrowdShapes.h"
#include "platform/core/Behaviour.h"

class SkinnedMeshCrowdGenerator : public Behaviour, public CrowdGeneratorFields {
 public:
  /// Playback speed of each copy, drawn uniformly.
  ValueRange randomSpeedRange;
  /// Scale of the random start phase: 0 starts every copy at the beginning.
  float randomPlayNoise = 0.0f;

  void Start() override;
  /// Creates generateNum more copies.
  void Generate();
};
