// What a player feels of a knock-back, the blast and a catch, on the real runner prefab: the
// bursts, the shake that shifts only the view, and slow motion that always ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RunnerRig.h"
#include "content/runner/ImpactEffectsPrefab.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "runner/CameraShake.h"
#include "runner/ImpactEffects.h"

namespace {
struct EffectsRig : RunnerRig {
  ImpactEffects* fx = nullptr;
  Camera* camera = nullptr;
  GameObject* shell = nullptr;
  MeshRenderer* ring = nullptr;

  explicit EffectsRig(bool withEffects = true) {
    camera = prefab.camera->gameObject()->GetComponent<Camera>();
    if (!withEffects) return;
    PrefabScope scope;
    shell = GameObject::Create("Shell");
    ring = GameObject::Create("Ring")->AddComponent<MeshRenderer>();
    ring->SetEnabled(false);
    fx = ImpactEffectsPrefab::Build(nullptr, camera, shell, ring);
  }
  // Frames until `seconds` of real time have passed.
  void RealFrames(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 2); }
};
}  // namespace

TEST(ImpactEffectsTest, TheBlastFlashesThrowsDebrisShowsTheRingAndSlowsTimeForAMoment) {
  EffectsRig rig;
  ImpactEffects::Blast({0.0f, 2.0f, 5.0f});
  EXPECT_FLOAT_EQ(Time::timeScale, ImpactEffects::kBlastSlowMotion);
  EXPECT_GT(rig.fx->blastFlash->particleCount(), 0);
  EXPECT_GT(rig.fx->blastDebris->particleCount(), 0);
  EXPECT_FALSE(rig.shell->activeSelf());
  EXPECT_TRUE(rig.ring->enabled());
  EXPECT_GT(rig.fx->shake->strength(), 0.0f);
  rig.Frames(3);
  EXPECT_FLOAT_EQ(Time::timeScale, ImpactEffects::kBlastSlowMotion);
  rig.RealFrames(ImpactEffects::kBlastSlowMotionTime);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  rig.RealFrames(0.2f);
  EXPECT_EQ(rig.camera->viewOffset, Vector3::zero()) << "the shake has died away";
}

TEST(ImpactEffectsTest, ALevelUnloadedInSlowMotionLeavesTimeRunningAtFullSpeed) {
  EffectsRig rig;
  ImpactEffects::Blast({0.0f, 2.0f, 5.0f});
  Object::Destroy(rig.fx->gameObject());
  rig.Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(ImpactEffects::Instance);
  // Without effects the moments still come and go, without touching time.
  ImpactEffects::Blast({0.0f, 2.0f, 5.0f});
  ImpactEffects::Caught({0.0f, 2.0f, 5.0f});
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(ImpactEffectsTest, ACatchShowsTheBannerOnceInSlowMotion) {
  EffectsRig rig;
  EXPECT_FALSE(rig.fx->caughtBanner->activeSelf());
  rig.runner->SetRun();
  rig.Frames(5);
  rig.runner->SetPlayerEaten();
  EXPECT_TRUE(rig.fx->caughtBanner->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, ImpactEffects::kCaughtSlowMotion);
  EXPECT_GT(rig.fx->knockBackBurst->particleCount(), 0);
  // The slow motion lasts its real time from the first chaser's catch, not from the last one.
  rig.RealFrames(ImpactEffects::kCaughtSlowMotionTime / 2.0f);
  rig.runner->SetPlayerEaten();
  rig.RealFrames(ImpactEffects::kCaughtSlowMotionTime / 2.0f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(rig.fx->caughtBanner->activeSelf()) << "the lost level keeps saying why";
  EXPECT_EQ(rig.fx->caughtBanner->transform()->localScale(), Vector3::one());
}

// The same knock-back without the effects, with them, and with them under reduced motion: the
// runner and the camera's transform move alike frame by frame; the shaken view shifts and then
// settles back, and stays still under reduced motion, whose burst is smaller.
TEST(ImpactEffectsTest, AKnockBackShakesTheViewUnlessMotionIsReducedAndNeverMovesTheCameraOrTheRunner) {
  struct Track {
    std::vector<Vector3> camera, body;
    float largestShift = 0.0f;
    int particles = 0;
  };
  auto run = [](bool withEffects, bool reduced) {
    Settings::Reset();
    Settings::Set("access.reducedMotion", reduced);
    EffectsRig rig(withEffects);
    rig.runner->SetRun();
    rig.prefab.camera->isStartPos = false;
    rig.Frames(10);
    rig.runner->SetBack(0.0f);
    Track t;
    if (withEffects) t.particles = rig.fx->knockBackBurst->particleCount();
    for (int i = 0; i < 60; ++i) {
      rig.Frames(1);
      t.camera.push_back(rig.prefab.camera->transform()->position());
      t.body.push_back(rig.body->position());
      t.largestShift = std::max(t.largestShift, rig.camera->viewOffset.magnitude());
    }
    EXPECT_EQ(rig.camera->viewOffset, Vector3::zero());
    Settings::Reset();
    return t;
  };
  const Track plain = run(false, false);
  const Track shaken = run(true, false);
  const Track still = run(true, true);
  for (const Track* t : {&shaken, &still}) {
    EXPECT_EQ(plain.camera, t->camera);
    EXPECT_EQ(plain.body, t->body);
  }
  EXPECT_EQ(plain.largestShift, 0.0f);
  EXPECT_GT(shaken.largestShift, 0.05f);
  EXPECT_EQ(still.largestShift, 0.0f);
  EXPECT_GT(still.particles, 0);
  EXPECT_LT(still.particles, shaken.particles);
}
