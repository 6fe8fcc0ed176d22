#pragma once
// The level's key on the course. On its first frame it hides itself when this level's key was
// collected before (a retry after a failure shows no key); the runner's trigger collider picks
// it up: a burst, the model gone at once, the key reported to the game manager, and the object
// hidden half a second later, once the burst has flown.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class ParticleSystem;
class Rigidbody;

class KeyCollect : public Behaviour {
 public:
  /// Played when the key is picked up.
  ParticleSystem* collectParticle = nullptr;
  /// Keeps the trigger in the physics world's moving set; no behaviour reads it.
  Rigidbody* rgbd = nullptr;
  /// The half-second wait before the key object hides.
  RoutineHandle cor;
  /// Run at pick-up with the key's world position: what shows the key flying to the HUD.
  std::function<void(const Vector3&)> onCollected;

  /// Seconds between the pick-up and the key object hiding [Units: s of game time].
  static constexpr float kHideSeconds = 0.5f;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine HideAfter(float seconds);
};
