// Quadrants and platform tiles: what their trigger volumes do for the runner and the bomb, on
// the real prefabs.
#include <gtest/gtest.h>

#include <string>

#include "CourseRig.h"
#include "content/course/PlatformTilePrefab.h"
#include "content/course/QuadrantPrefab.h"
#include "course/Platform.h"
#include "course/QuadrantController.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/SphereCollider.h"

namespace {
// A small tagged sphere on a kinematic body, moved by hand.
Transform* Probe(const std::string& tag, const Vector3& at) {
  GameObject* go = GameObject::Create("Probe");
  go->SetTag(tag);
  go->transform()->SetPosition(at);
  go->AddComponent<SphereCollider>()->SetRadius(0.3f);
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return go->transform();
}

// The probe is moved between these two spots by setting its position, so it enters and leaves a
// volume by overlap after a jump and not by travelling through its edge.
const Vector3 kAway{0.0f, 0.5f, -30.0f};
const Vector3 kInside{0.0f, 0.5f, 0.0f};
}  // namespace

// The mask and the steps are checked separately, because a quadrant swaps them on entry only if
// its mask was showing, yet shows the mask on exit regardless.
TEST(CourseZoneTest, AQuadrantShowsItsStepsWhileTheRunnerIsInsideAndOnlyThen) {
  struct Case {
    const char* tag;
    bool maskShownBefore;
    // swapsIn covers two expectations while the probe is inside: the mask is hidden and the steps
    // are shown.
    bool swapsIn, maskShownAfterLeaving;
  };
  // A Player finding the mask hidden changes nothing on entry, but still brings the mask up on
  // leaving. An Agent in the same situation leaves the mask hidden, so the exit must look at the
  // tag too.
  for (Case c : {Case{"Player", true, true, true}, Case{"Agent", true, false, true}, Case{"Player", false, false, true},
                 Case{"Agent", false, false, false}}) {
    CourseRig rig;
    const QuadrantPrefab::Kit kit({6.0f, 8.0f});
    QuadrantController* quadrant = nullptr;
    {
      PrefabScope scope;
      quadrant = QuadrantPrefab::Build(nullptr, kit);
    }
    // "Steps shown" here: the mask hidden by someone else, the steps left as they were.
    quadrant->Mask->SetActive(c.maskShownBefore);
    Transform* probe = Probe(c.tag, kAway);
    rig.Frames(2);
    const std::string what = std::string(c.tag) + (c.maskShownBefore ? ", mask shown" : ", steps shown");

    probe->SetPosition(kInside);
    rig.Frames(3);
    // With the mask shown before, Player gives true and not true, so hidden; Agent gives true and
    // not false, so still shown. With it hidden before, both give false.
    EXPECT_EQ(quadrant->Mask->activeSelf(), c.maskShownBefore && !c.swapsIn) << what;
    EXPECT_EQ(quadrant->Steps->activeSelf(), c.swapsIn) << what;

    probe->SetPosition(kAway);
    rig.Frames(3);
    EXPECT_EQ(quadrant->Mask->activeSelf(), c.maskShownAfterLeaving) << what;
    EXPECT_FALSE(quadrant->Steps->activeSelf()) << what;
  }
}

TEST(CourseZoneTest, ATileTouchedByTheRunnerOrTheBombPlaysTheSelectedThemeAndForgetsItWhenDisabled) {
  struct Case {
    const char* tag;
    bool reacts;
  };
  // The selected theme is static and outlives the rig, so it is put back at the end. The checks in
  // between are EXPECT, which carry on after a failure and still reach that line.
  const int savedTheme = LevelData::selectedThemeIndex;
  // A theme other than 0 is needed, because 0 is what an untouched tile's ThemeID reads.
  LevelData::selectedThemeIndex = 5;
  for (Case c : {Case{"Player", true}, Case{"Bomb", true}, Case{"Agent", false}}) {
    CourseRig rig;
    PlatformTilePrefab::Kit kit;
    GameObject* tile = nullptr;
    {
      PrefabScope scope;
      tile = PlatformTilePrefab::Build(nullptr, kit, 0);
      tile->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    }
    auto* animator = tile->GetComponent<Animator>();
    Transform* probe = Probe(c.tag, kAway);
    rig.Frames(2);
    probe->SetPosition(kInside);
    rig.Frames(3);
    EXPECT_EQ(animator->GetBool("Action"), c.reacts) << c.tag;
    EXPECT_EQ(animator->GetInteger("ThemeID"), c.reacts ? 5 : 0) << c.tag;
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Theme5"), c.reacts) << c.tag;
    EXPECT_EQ(tile->transform()->Find("Visual/Paint5")->gameObject()->activeSelf(), c.reacts) << c.tag;

    // Touched again: the same values again.
    probe->SetPosition(kAway);
    rig.Frames(2);
    probe->SetPosition(kInside);
    rig.Frames(2);
    EXPECT_EQ(animator->GetInteger("ThemeID"), c.reacts ? 5 : 0) << c.tag;

    // Just the zone is switched off, so the tile and its animator stay active and readable. No
    // frame runs before the check: Action has to be cleared during SetActive itself.
    tile->transform()->Find("ReactZone")->gameObject()->SetActive(false);
    EXPECT_FALSE(animator->GetBool("Action")) << c.tag;
  }
  LevelData::selectedThemeIndex = savedTheme;
}
