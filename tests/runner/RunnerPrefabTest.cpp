// The runner prefab: what other course objects rely on finding, and skins whose clips really
// move their parts.
#include <gtest/gtest.h>

#include <set>

#include "RunnerRig.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// Checks the runner prefab's structure and its skins on the rig's real runner. The first test
// follows the links other objects use: from the trigger on child zero up to the Player on its
// parent, and from the camera to the body it follows. The second picks each skin through the
// static LevelData index, lets OpenCurrentPlayer apply it, then samples bones while the run clip
// plays.
TEST(RunnerPrefabTest, TheRunnersTriggerIsChildZeroNamedAndTaggedPlayerAndLeadsToTheRunner) {
  RunnerRig rig;
  Transform* first = rig.runner->transform()->GetChild(0);
  EXPECT_EQ(first->gameObject()->name(), "Player");
  EXPECT_TRUE(first->gameObject()->CompareTag("Player"));
  Collider* collider = first->gameObject()->GetComponent<Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger());
  ASSERT_NE(first->gameObject()->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(first->gameObject()->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(first->parent()->gameObject()->GetComponent<Player>(), rig.runner);
  EXPECT_EQ(CameraFollow::Instance.get(), rig.prefab.camera);
  EXPECT_EQ(rig.prefab.camera->target, rig.body);
}

TEST(RunnerPrefabTest, OnlyTheSelectedSkinShowsAndEverySkinsRunCycleSwingsItsLegsAndBobs) {
  RunnerRig rig;
  ASSERT_EQ(rig.runner->playerSkins.size(), 8u);
  std::set<std::string> names;
  // The index is static and outlives the rig, so the old value is put back after the loop.
  const int kept = LevelData::selectedSkinIndex;
  for (int i = 0; i < 8; ++i) {
    LevelData::selectedSkinIndex = i;
    rig.runner->OpenCurrentPlayer();
    GameObject* skin = rig.runner->playerSkins[static_cast<size_t>(i)];
    names.insert(skin->name());
    for (int j = 0; j < 8; ++j) EXPECT_EQ(rig.runner->playerSkins[static_cast<size_t>(j)]->activeSelf(), i == j);
    ASSERT_EQ(rig.runner->animator_Player, skin->GetComponent<Animator>());

    // SetRun is never called here, so the clip is started by hand.
    rig.runner->animator_Player->Play("Run");
    Transform* leg = skin->transform()->Find("Hips/LegL");
    Transform* hips = skin->transform()->Find("Hips");
    ASSERT_TRUE(leg && hips);
    // Each extreme starts beyond the opposite end, so the first sample replaces it.
    float lowest = 10.0f, highest = -10.0f, back = -180.0f, front = 180.0f;
    for (int f = 0; f < 30; ++f) {  // one 0.5 s stride
      rig.Frames(1);
      // Signed, so that a swing through zero stays continuous: 330 degrees counts as -30 and not
      // as a swing of nearly a full turn.
      float pitch = Mathf::DeltaAngle(0.0f, leg->localEulerAngles().x);
      back = std::max(back, pitch);
      front = std::min(front, pitch);
      lowest = std::min(lowest, hips->localPosition().y);
      highest = std::max(highest, hips->localPosition().y);
    }
    EXPECT_GT(back - front, 60.0f) << skin->name();
    EXPECT_GT(highest - lowest, 0.04f) << skin->name();
  }
  LevelData::selectedSkinIndex = kept;
  EXPECT_EQ(names.size(), 8u) << "eight different characters";
}
