// The recovery after a knock-back, with two standing bars across the course and the real runner
// and chaser prefabs: thrown into the second bar while it recovers, the runner is not knocked
// back again; it blinks meanwhile; the chasers near the hit and the landing are dazed, the far
// ones not. A knock-back soon after the last is not recovered from, one after a clean stretch is.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "content/course/TrapPrefabs.h"
#include "course/RotatingTrapController.h"
#include "platform/render/Renderer.h"
#include "persistence/LevelData.h"

namespace {
const Vector3 kFirstBar{0.0f, 0.0f, 10.0f};
const Vector3 kSecondBar{0.0f, 0.0f, 30.0f};

struct TwoBars {
  CourseRig rig;
  Player* runner = nullptr;
  Agent* near = nullptr;
  Agent* far = nullptr;

  TwoBars() {
    for (const Vector3& at : {kFirstBar, kSecondBar}) {
      PrefabScope scope;
      GameObject* bar = TrapPrefabs::Rotator(nullptr, rig.parts);
      bar->GetComponent<RotatingTrapController>()->SetRotationSpeed(0.0f);
      bar->transform()->SetPosition(at);
    }
    runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, -20.0f});
    // One chaser where the throw lands the runner, one far down the course.
    near = rig.AddChaser(kFirstBar + Vector3(1.5f, 0.0f, -5.0f));
    far = rig.AddChaser(kFirstBar + Vector3(1.5f, 0.0f, 60.0f));
    for (Agent* chaser : {near, far}) rig.gm->agents.emplace_back(chaser->gameObject());
    rig.Frames(2);
  }

  // The first bar's knock-back, and whether it knocked the runner back; once the throw is over
  // the runner stands where it was left instead of running on.
  bool FirstKnockBack() {
    Into(kFirstBar);
    const bool thrown = runner->isHit;
    rig.Seconds(0.3f);
    runner->SetIsActive(false);
    return thrown;
  }

  // Puts the runner's body into the bar standing at `bar`, from outside it.
  void Into(const Vector3& bar) {
    Transform* root = runner->transform();
    const Vector3 bodyFromRoot = runner->player->position() - root->position();
    root->SetPosition(Vector3(0.0f, 200.0f, -50.0f));
    rig.Frames(2);
    root->SetPosition(bar + Vector3(0.3f, CourseRig::kRunnerHeight, 0.0f) - Vector3(bodyFromRoot.x, 0.0f, bodyFromRoot.z));
    rig.Frames(3);
  }

  bool SkinShown() const {
    for (Renderer* r : runner->playerSkins.at(static_cast<size_t>(LevelData::selectedSkinIndex))->GetComponentsInChildren<Renderer>()) {
      if (!r->enabled()) return false;
    }
    return true;
  }
};
}  // namespace

TEST(KnockBackRecoveryTest, ARunnerRecoveringIsNotKnockedBackAgainBlinksAndDazesTheChasersNearIt) {
  TwoBars scene;
  ASSERT_TRUE(scene.FirstKnockBack()) << "the first bar knocks the runner back";
  const double first = scene.runner->knockedBackAt;
  EXPECT_TRUE(scene.near->IsDazed()) << "a chaser where the throw lands it";
  EXPECT_FALSE(scene.far->IsDazed()) << "a chaser far down the course";

  // The throw is over; the runner, still recovering, is put into the second bar.
  ASSERT_FALSE(scene.runner->isHit);
  ASSERT_TRUE(scene.runner->Recovering());
  scene.Into(kSecondBar);
  bool blinked = false;
  for (int i = 0; i < 20 && scene.runner->Recovering(); ++i) {
    scene.rig.Frames(1);
    blinked = blinked || !scene.SkinShown();
  }
  EXPECT_FALSE(scene.runner->isHit) << "not knocked back again while it recovers";
  EXPECT_EQ(scene.runner->knockedBackAt, first);
  EXPECT_TRUE(blinked) << "the skin blinks while the runner recovers";

  scene.rig.Seconds(Player::kRecoveryTime);
  EXPECT_FALSE(scene.runner->Recovering());
  EXPECT_TRUE(scene.SkinShown()) << "shown again once the recovery is over";
}

TEST(KnockBackRecoveryTest, OnlyAKnockBackAfterACleanStretchIsRecoveredFrom) {
  struct Case {
    const char* what;
    float after;  // since the first knock-back [Units: s]
    bool recovers;
  };
  const Case cases[] = {
      {"soon after the first", 2.0f, false},
      {"after a clean stretch", Player::kForgivenAfter + 0.5f, true},
  };
  for (const Case& c : cases) {
    TwoBars scene;
    ASSERT_TRUE(scene.FirstKnockBack()) << c.what;
    scene.rig.Seconds(c.after);
    scene.Into(kSecondBar);
    EXPECT_TRUE(scene.runner->isHit) << c.what << ": the second bar knocks the runner back";
    EXPECT_EQ(scene.runner->Recovering(), c.recovers) << c.what;
  }
}
