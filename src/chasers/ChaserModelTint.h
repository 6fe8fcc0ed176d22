#pragma once
// Tints a chaser's baked model with the chaser's colour. The baked-animation player replaces
// the renderer's overrides whenever it shows a new frame, so the colour is put back after it,
// each frame, into the same per-instance overrides (the draws stay batched).
#include "platform/core/Behaviour.h"

class Agent;
class MeshRenderer;

class ChaserModelTint : public Behaviour {
 public:
  /// The chaser whose tuning gives the colour.
  const Agent* agent = nullptr;

  void Awake() override;
  void LateUpdate() override;

 private:
  MeshRenderer* renderer_ = nullptr;
};
