#pragma once
// The tinted torso of a chaser's ragdoll. The chaser colours only this renderer, so it rides on
// the pelvis bone and hands its colour on to the limbs whenever the ragdoll is switched on.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Renderer;

class RagdollSkin : public Behaviour {
 public:
  /// The bone carried, and the torso's centre in that bone's space [Units: m].
  Transform* bone = nullptr;
  Vector3 center;
  /// Renderers of the other bones, which take this renderer's overrides.
  std::vector<Renderer*> parts;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow();
};
