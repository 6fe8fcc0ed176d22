/*
 * Gives each big moment of a run its sound, particle burst and camera shake, and slows time for
 * the blast and the catch. The static calls cue the sound first and then reach the scene's
 * component through Instance, skipping whatever was not wired up. Slow motion and the banner run
 * as routines counted in real time, so the slowed time scale does not stretch them. SlowMotion,
 * RestoreTimeAfter and OnDestroy share slowScale, which is 0 while no slow motion is under way.
 */
#include "runner/ImpactEffects.h"

#include <cmath>

#include "framework/MotionComfort.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "runner/CameraShake.h"

namespace {
// Camera shakes: strength [Units: m] and length [Units: s].
constexpr float kKnockBackShake = 0.18f;
constexpr float kKnockBackShakeTime = 0.3f;
constexpr float kBlastShake = 0.4f;
constexpr float kBlastShakeTime = 0.7f;
constexpr float kCaughtShake = 0.25f;
constexpr float kCaughtShakeTime = 0.4f;
// The banner pops past its size and settles, stays, then shrinks away [Units: s of real time].
// It is gone 1.7 s after the catch, before the failure panel, which comes 2 s of game time
// (never less in real time) after it.
constexpr float kBannerPop = 0.25f;
constexpr float kBannerHold = 1.15f;
constexpr float kBannerLeave = 0.3f;
}  // namespace

Ref<ImpactEffects> ImpactEffects::Instance;

void ImpactEffects::Awake() {
  // The first component stays in charge; a later one leaves before it takes Instance or hides its
  // banner.
  if (Instance) {
    Log::Error("ImpactEffects multiple instance");
    return;
  }
  Instance = this;
  if (caughtBanner) caughtBanner->SetActive(false);
}

void ImpactEffects::OnDestroy() {
  // A level unloaded in slow motion must not leave the next one slow.
  if (slowScale > 0.0f && Time::timeScale == slowScale) Time::timeScale = 1.0f;
}

void ImpactEffects::Burst(ParticleSystem* burst, const Vector3& at) {
  if (!burst) return;
  burst->transform()->SetPosition(at);
  burst->Emit(MotionComfort::BurstCount(burst->burstCount));
}

void ImpactEffects::KnockBack(const Vector3& at) {
  AudioSystem::Cue("hit");
  ImpactEffects* fx = Instance.get();
  if (!fx) return;
  Burst(fx->knockBackBurst, at);
  if (fx->shake) fx->shake->Shake(kKnockBackShake, kKnockBackShakeTime);
}

void ImpactEffects::KnockOut(const Vector3& at) {
  AudioSystem::Cue("thud");
  if (ImpactEffects* fx = Instance.get()) Burst(fx->knockOutBurst, at);
}

void ImpactEffects::Blast(const Vector3& at) {
  AudioSystem::Cue("explosion");
  ImpactEffects* fx = Instance.get();
  if (!fx) return;
  Burst(fx->blastFlash, at);
  Burst(fx->blastDebris, at);
  if (fx->bombShell) fx->bombShell->SetActive(false);
  if (fx->shockRing) fx->shockRing->SetEnabled(true);
  if (fx->shake) fx->shake->Shake(kBlastShake, kBlastShakeTime);
  fx->SlowMotion(kBlastSlowMotion, kBlastSlowMotionTime);
}

void ImpactEffects::Caught(const Vector3& at) {
  AudioSystem::Cue("hit");
  AudioSystem::Cue("lose");
  ImpactEffects* fx = Instance.get();
  if (!fx) return;
  Burst(fx->knockBackBurst, at);
  if (fx->shake) fx->shake->Shake(kCaughtShake, kCaughtShakeTime);
  fx->SlowMotion(kCaughtSlowMotion, kCaughtSlowMotionTime);
  if (fx->caughtBanner) {
    fx->caughtBanner->SetActive(true);
    fx->StartRoutine(fx->PopBanner());
  }
}

void ImpactEffects::Finish(const Vector3& at) {
  AudioSystem::Cue("win");
  if (ImpactEffects* fx = Instance.get()) Burst(fx->finishConfetti, at);
}

void ImpactEffects::SlowMotion(float scale, float realSeconds) {
  // The old routine has to go first, because it would compare against the new slowScale. With a
  // blast (0.6 s) and a catch (1.2 s) 0.2 s later, it would wake 0.4 s into the catch, find the
  // scales equal and restore full speed 0.8 s early.
  if (slowMotion) StopRoutine(slowMotion);
  slowScale = scale;
  Time::timeScale = scale;
  slowMotion = StartRoutine(RestoreTimeAfter(realSeconds));
}

Routine ImpactEffects::RestoreTimeAfter(float realSeconds) {
  co_await RealSeconds{realSeconds};
  // Exact equality works because SlowMotion writes the same value to both; a different scale set
  // in the meantime is left alone.
  if (Time::timeScale == slowScale) Time::timeScale = 1.0f;
  slowScale = 0.0f;
}

Routine ImpactEffects::PopBanner() {
  Transform* t = caughtBanner->transform();
  for (float elapsed = 0.0f; elapsed < kBannerPop; elapsed += Time::unscaledDeltaTime) {
    // The scale starts at 0.3, reaches 1.0 at k = 0.5, peaks near 1.07 around k = 0.72 and falls
    // back towards 1.
    const float k = elapsed / kBannerPop;
    // From small, past full size, back to it.
    t->SetLocalScale(Vector3::one() * (0.3f + 0.7f * k + 0.35f * std::sin(k * 3.14159265f)));
    co_await NextFrame{};
  }
  // The loop ends before drawing k = 1, so the exact size is set here.
  t->SetLocalScale(Vector3::one());
  for (float elapsed = 0.0f; elapsed < kBannerHold; elapsed += Time::unscaledDeltaTime) co_await NextFrame{};
  for (float elapsed = 0.0f; elapsed < kBannerLeave; elapsed += Time::unscaledDeltaTime) {
    const float k = elapsed / kBannerLeave;
    // Widens to 1.2 while the height shrinks to nothing, squashing the banner flat.
    t->SetLocalScale(Vector3(1.0f + 0.2f * k, 1.0f - k, 1.0f));
    co_await NextFrame{};
  }
  caughtBanner->SetActive(false);
}
