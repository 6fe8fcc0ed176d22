#pragma once
// What a player feels of the level's big moments: particles, a camera shake, slow motion, a
// "CAUGHT!" banner and the sound of each. Only looks and sound: the effects draw on their own
// random streams and leave the game's state alone, save the time scale of a slow motion. The
// static calls play the sound even in a level built without effects.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class CameraShake;
class ParticleSystem;
class Renderer;

class ImpactEffects : public Behaviour {
 public:
  /// The level's effects; tests false in a level without them.
  static Ref<ImpactEffects> Instance;

  /// Time scale of the blast's and the catch's slow motion [Limit: 0 < scale < 1].
  static constexpr float kBlastSlowMotion = 0.3f;
  static constexpr float kCaughtSlowMotion = 0.25f;
  /// How long each slow motion lasts [Units: s of real time].
  static constexpr float kBlastSlowMotionTime = 0.6f;
  static constexpr float kCaughtSlowMotionTime = 1.2f;

  /// Dust and sparks of a runner knocked back by a trap.
  ParticleSystem* knockBackBurst = nullptr;
  /// The dust of a chaser knocked out.
  ParticleSystem* knockOutBurst = nullptr;
  /// The blast: a white-hot flash and the debris thrown out.
  ParticleSystem* blastFlash = nullptr;
  ParticleSystem* blastDebris = nullptr;
  /// The bomb on the runner's back, hidden when it goes off, and the shock ring that the
  /// bomb's swell spreads, shown then.
  GameObject* bombShell = nullptr;
  Renderer* shockRing = nullptr;
  /// Confetti over the finish.
  ParticleSystem* finishConfetti = nullptr;
  CameraShake* shake = nullptr;
  /// The "CAUGHT!" banner, shown when chasers catch the runner and gone before the result.
  GameObject* caughtBanner = nullptr;

  static void KnockBack(const Vector3& at);
  static void KnockOut(const Vector3& at);
  static void Blast(const Vector3& at);
  static void Caught(const Vector3& at);
  static void Finish(const Vector3& at);

  void Awake() override;
  void OnDestroy() override;

 private:
  static void Burst(ParticleSystem* burst, const Vector3& at);
  /// Slows game time to `scale` for `realSeconds`; a slow motion under way is replaced.
  void SlowMotion(float scale, float realSeconds);
  Routine RestoreTimeAfter(float realSeconds);
  Routine PopBanner();

  RoutineHandle slowMotion;
  /// The time scale this set, so it only restores a scale it changed itself.
  float slowScale = 0.0f;
};
