#pragma once
// What both crowd generators do per copy: make it, place and turn it in the box or the ring,
// parent it to the generator keeping its world pose, and set its renderers' shadow flags.
#include "gpuanim/CrowdShapes.h"

class Transform;

class CrowdPlacement {
 public:
  /// One placed copy; null (and logged) when there is no template or it made nothing.
  static GameObject* Spawn(Transform& generator, const CrowdGeneratorFields& crowd);
};
