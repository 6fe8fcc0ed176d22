/*
 * Spawns copies of a template and varies the animation of each, through an Animator, an Animation
 * or both, so that the crowd does not move in step. Spawning stops at the first copy that cannot
 * be made.
 */
#include "gpuanim/SkinnedMeshCrowdGenerator.h"

#include "gpuanim/CrowdPlacement.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void SkinnedMeshCrowdGenerator::Start() { Generate(); }

void SkinnedMeshCrowdGenerator::Generate() {
  for (int i = 0; i < generateNum; ++i) {
    GameObject* copy = CrowdPlacement::Spawn(*transform(), *this);
    if (!copy) return;
    // Drawn once per copy, so all its animation states share one speed.
    const float s = Random::Range(randomSpeedRange.minValue, randomSpeedRange.maxValue);
    if (auto* animator = copy->GetComponent<Animator>()) {
      animator->speed = s;
      animator->SetFloat("Offset", Random::Range(0.0f, 1.0f) * randomPlayNoise);
    }
    if (auto* animation = copy->GetComponent<Animation>()) {
      for (AnimationState* state : animation->states()) {
        state->speed = s;
        // With noise 0.5, a 2-second state starts somewhere in its first second.
        state->time = Random::Range(0.0f, state->length()) * randomPlayNoise;
      }
    }
  }
}
