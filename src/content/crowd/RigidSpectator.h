#pragma once
// A spectator built from rigid parts and animated by the engine's Animator: the same figure and
// cheer as the baked one, for the crowd generator that varies each copy's speed and phase.
#include <memory>

#include "platform/core/Math.h"

class AnimatorController;
class GameObject;
class PartBuilder;

class RigidSpectator {
 public:
  /// One looping state, "Cheer", whose cycle offset is the float parameter "Offset"
  /// [Units: normalised time]. Built once and shared.
  static std::shared_ptr<const AnimatorController> Controller();
  /// A spectator at the scene root, feet at its origin and facing +z, cheering. Its parts use
  /// `parts`' shared meshes and materials.
  static GameObject* Build(PartBuilder& parts, const Color& shirt, std::shared_ptr<const AnimatorController> controller);
};
