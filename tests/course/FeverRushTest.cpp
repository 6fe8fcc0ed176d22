// The fever rush bar on the real HUD widgets, the real runner and its bomb: the one-second wait,
// the fill, the explosion, and stopping it at either stage.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "content/course/FeverBarPrefab.h"
#include "content/course/RunnerGear.h"
#include "course/BombController.h"
#include "course/FeverRushController.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace {
// Seconds the bar takes to fill. With the one-second wait before it, the bomb is due 3 seconds
// after opening.
constexpr float kFill = 2.0f;

struct FeverRig : CourseRig {
  UIManager* ui = nullptr;
  Player* runner = nullptr;
  BombController* bomb = nullptr;
  FeverRushController* fever = nullptr;

  // The base rig is constructed first, so the engine and game manager exist before the HUD and
  // runner are built. The fill time is set before any frame runs.
  FeverRig() {
    PrefabScope scope;
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>();
    ui = hud->AddComponent<UIManager>();
    FeverBarPrefab::Build(hud->transform()).AssignTo(*ui);
    runner = AddRunner({0.0f, 2.0f, 0.0f});
    fever = RunnerGear::Equip(runner);
    fever->totalAnimTime = kFill;
    bomb = runner->player->Find("Bomb")->gameObject()->GetComponent<BombController>();
  }
  float Fill() const { return ui->image_feverRushbarFront->fillAmount; }
  bool BarIs(const char* state) const { return ui->feverBarParentAnimator->GetCurrentAnimatorStateInfo(0).IsName(state); }
  // The explosion is recognised by the bomb no longer hanging under the runner's body, so this
  // holds from then on, not just for one frame.
  bool Exploded() const { return bomb->transform()->parent() != runner->player; }
};
}  // namespace

TEST(FeverRushTest, TheBarWaitsASecondFillsAndIsExactlyFullWhenTheBombGoesOff) {
  FeverRig rig;
  rig.Frames(1);
  EXPECT_TRUE(rig.BarIs("Idle"));
  EXPECT_EQ(rig.ui->image_feverRushbarIcon->sprite, rig.ui->image_feverIconPassive);
  rig.fever->OpenFeverBar();
  EXPECT_TRUE(rig.fever->FeverBarStatus());
  rig.Frames(6);
  EXPECT_TRUE(rig.BarIs("Action"));

  // The 6 frames above are 0.1 s, so this reaches 0.9 s, just short of the end of the wait.
  rig.Seconds(0.8f);
  EXPECT_EQ(rig.Fill(), 0.0f) << "still waiting";
  // This brings the time to 2.0 s: one second of waiting and one of the two filling seconds, hence
  // half full. The tolerance of 0.03 is 0.06 s of filling, between three and four frames.
  rig.Seconds(0.1f + kFill * 0.5f);
  EXPECT_NEAR(rig.Fill(), 0.5f, 0.03f);

  // Adds up the time already run, 2.0 s, and then counts frames. The limit of 4.0 s ends the loop
  // if the bomb stays put, and the ASSERT below reports it.
  float opened = 0.1f + 0.8f + 0.1f + kFill * 0.5f;
  while (!rig.Exploded() && opened < 2.0f * kFill) {
    rig.Frames(1);
    opened += CourseRig::kFrame;
  }
  ASSERT_TRUE(rig.Exploded());
  EXPECT_NEAR(opened, 1.0f + kFill, 2.5f * CourseRig::kFrame);
  // Compared exactly, so the last filling step must land on 1 and not merely come close.
  EXPECT_EQ(rig.Fill(), 1.0f);
  EXPECT_EQ(rig.ui->image_feverRushbarIcon->sprite, rig.ui->image_feverIconActive);
  EXPECT_TRUE(rig.BarIs("Hide"));
}

TEST(FeverRushTest, StoppingTheRushFreezesTheBarWhereItIs) {
  struct Case {
    const char* when;
    float stopAt;
    bool fires;
  };
  // The stops fall at 0.5 s in the wait, 2.0 s at half fill, and 3.5 s, half a second after the
  // bomb went off.
  for (Case c : {Case{"caught while waiting", 0.5f, false}, Case{"finish while filling", 1.0f + kFill * 0.5f, false},
                 Case{"after the bar fired", 1.0f + kFill + 0.5f, true}}) {
    FeverRig rig;
    rig.Frames(1);
    rig.fever->OpenFeverBar();
    rig.Seconds(c.stopAt);
    const float fill = rig.Fill();
    rig.fever->StopFeverRush();
    // Four more seconds outlast the whole three-second rush, so a wait or fill that survived the
    // stop would move the bar or set off the bomb by now.
    rig.Seconds(1.0f + kFill + 1.0f);
    EXPECT_EQ(rig.Fill(), fill) << c.when;
    EXPECT_EQ(rig.Exploded(), c.fires) << c.when;
    EXPECT_EQ(rig.BarIs("Hide"), c.fires) << c.when;
  }
}
