#pragma once
// The level's impact effects: the particle bursts, the camera shake on the level camera, the
// bomb's shell and shock ring, and the "CAUGHT!" banner on a canvas of the level's own.
class Camera;
class GameObject;
class ImpactEffects;
class ParticleSystem;
class Renderer;
class Transform;

class ImpactEffectsPrefab {
 public:
  /// Builds the effects under `parent` for the level `camera` and the runner's bomb: its shell
  /// and its shock ring. Call inside a PrefabScope or a scene build.
  static ImpactEffects* Build(Transform* parent, Camera* camera, GameObject* bombShell, Renderer* shockRing);
  /// Turns `burst` into confetti: paper strips in party colours that flutter down.
  static void MakeConfetti(ParticleSystem& burst);
};
