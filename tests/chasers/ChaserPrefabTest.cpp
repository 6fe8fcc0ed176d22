// The chaser prefab with the real baked models: the tuning picks one model and its ragdoll,
// the ragdoll is stowed and shaped like its model, and the tint reaches model and ragdoll.
#include "ChaserScene.h"
#include "chasers/ChaserKnockOutWatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

using namespace chaser_test;

namespace {

// Stands chasers from the prefab on a platform 12 m square and reads their parts back after a few
// frames. SetUp lays the platform before Bake, because the navigation mesh is built from sources
// that already exist, and chasers are spawned only afterwards. Chaser() hands over the tuning
// inside a prefab scope and runs one frame, so each check sees a chaser that has started.
// RagdollTop measures the stowed ragdoll for the height check. The later tests switch ragdolls on
// and follow the result over further frames.
class ChaserPrefabTest : public ChaserScene {
 protected:
  void SetUp() override {
    ChaserScene::SetUp();
    Box({0, 1.5f, 0}, {12, 1, 12});
    Bake();
  }
  /// The highest point of the ragdoll's boxes, in the chaser's space [Units: m].
  static float RagdollTop(const Agent* agent) {
    // Starts far below any real corner, so the first corner measured replaces it.
    float top = -1e9f;
    for (Collider* c : agent->ragdollCollider) {
      // The cast is unchecked, so it relies on the ragdoll being made of box colliders alone.
      auto* box = static_cast<BoxCollider*>(c);
      const Vector3 half = box->size() * 0.5f;
      // All eight corners are tried because a bone may be turned any way, so its highest corner
      // need not be one on the box's own upper side.
      for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
          for (float sz : {-1.0f, 1.0f}) {
            const Vector3 corner = box->center() + Vector3(sx * half.x, sy * half.y, sz * half.z);
            top = std::max(top, agent->transform()->InverseTransformPoint(c->transform()->TransformPoint(corner)).y);
          }
        }
      }
    }
    return top;
  }
};

TEST_F(ChaserPrefabTest, TheTuningShowsOneModelWithItsStowedRagdollTintedSkinAndSpeed) {
  float previousTop = 0.0f;
  for (int i = 0; i < 6; ++i) {
    const auto hardness = static_cast<AgentHardnessLevel>(i);
    SCOPED_TRACE(ChaserModelSet::kNames[static_cast<size_t>(i)]);
    auto data = Tuning(hardness);
    // Speeds run from 3 to 8 and red from 0 to 0.5 over the six levels, so values kept from
    // another level's tuning would show.
    data->AgentMovementSpeed = 3 + i;
    data->AgentColor = Color(0.1f * static_cast<float>(i), 0.5f, 0.25f, 1.0f);
    Agent* agent = Chaser({0, 1.5f, 0}, data);

    ASSERT_EQ(agent->charList.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(agent->charList[static_cast<size_t>(k)]->activeSelf(), k == i);
    GameObject* model = agent->charList[static_cast<size_t>(i)];
    EXPECT_EQ(agent->myAnimationPlayer->gameObject(), model);
    EXPECT_EQ(State(agent), AgentStates::Idle);
    auto* modelRenderer = model->GetComponent<MeshRenderer>();
    EXPECT_EQ(modelRenderer->sharedMaterial, Models()->models[static_cast<size_t>(i)].materials[4]);
    Run(2);
    const MaterialPropertyBlock& shown = modelRenderer->propertyBlock();
    EXPECT_EQ(shown.GetColor(Shader::PropertyToID("_Color")), data->AgentColor) << "the model is tinted too";
    // Tint and animation frame share one property block; a writer that replaced the block instead
    // of adding to it would lose the other's value.
    EXPECT_TRUE(shown.HasProperty(Shader::PropertyToID("_GPUAnimation_FrameIndex"))) << "beside the played frame";
    EXPECT_EQ(agent->agent->speed, static_cast<float>(3 + i));

    ASSERT_GE(agent->ragdollRgbd.size(), 6u) << "pelvis, spine, head and limbs";
    ASSERT_EQ(agent->ragdollCollider.size(), agent->ragdollRgbd.size());
    for (Collider* c : agent->ragdollCollider) EXPECT_FALSE(c->enabled());
    for (Rigidbody* b : agent->ragdollRgbd) EXPECT_TRUE(b->isKinematic());
    Transform* ragdollRoot = agent->ragdollParents[static_cast<size_t>(i)]->transform()->parent();
    EXPECT_FALSE(ragdollRoot->gameObject()->activeSelf());
    // Ties the collected colliders to this model's ragdoll: a list gathered from another model's
    // would lead to a different root.
    EXPECT_EQ(agent->ragdollCollider.front()->transform()->parent()->parent(), ragdollRoot);

    ASSERT_NE(agent->skin, nullptr);
    EXPECT_EQ(agent->skin->gameObject(), ragdollRoot->GetChild(0)->gameObject());
    EXPECT_EQ(agent->skin->propertyBlock().GetColor(Shader::PropertyToID("_Color")), data->AgentColor);

    // Shaped like the model: as tall as its mesh; the Giant towers over the others.
    const float meshTop = Models()->models[static_cast<size_t>(i)].mesh->bounds().max().y;
    // Mesh heights count from the model's base, while RagdollTop counts from the chaser's origin,
    // which stands kChaserBaseOffset higher; hence the subtraction. For a mesh 2 m tall the
    // tolerance is 0.2 m.
    EXPECT_NEAR(RagdollTop(agent), meshTop - kChaserBaseOffset, 0.1f * meshTop);
    if (hardness == AgentHardnessLevel::Giant) {
      // previousTop is the mesh height of the level just before in the loop; after one of 2 m, the
      // Giant must exceed 3 m.
      EXPECT_GT(meshTop, 1.5f * previousTop);
    }
    previousTop = meshTop;
    // Every level spawns at the same spot, so the finished chaser is switched off before the next
    // arrives.
    agent->gameObject()->SetActive(false);
  }
}

TEST_F(ChaserPrefabTest, ASwitchedOnRagdollTakesTheTintToEveryBone) {
  Agent* agent = Chaser({0, 1.5f, 0}, AgentHardnessLevel::Hard);
  agent->SetRagdollStatus(true);
  engine.RunFrame(kFrame);
  const int color = Shader::PropertyToID("_Color");
  // The list is indexed by hardness level, so this index must stay in step with the level
  // requested above.
  Transform* ragdollRoot = agent->ragdollParents[3]->transform()->parent();
  auto renderers = ragdollRoot->gameObject()->GetComponentsInChildren<MeshRenderer>();
  // Requires at least one renderer per rigid body, so the loop below cannot pass on an empty list.
  ASSERT_GE(renderers.size(), agent->ragdollRgbd.size());
  for (MeshRenderer* r : renderers) EXPECT_EQ(r->propertyBlock().GetColor(color), agent->objectData->AgentColor);
}

TEST_F(ChaserPrefabTest, TheKnockOutWatchTellsOnceWhereAChaserWentDownAsARagdollAndNotOfOneThatFalls) {
  Agent* ragdolled = Chaser({1, 1.5f, 4}, AgentHardnessLevel::Hard);
  // At z = 8 this chaser is beyond the platform's edge at z = 6, and 4 m from the other along z,
  // which lets the reported position tell them apart.
  Agent* falling = Chaser({-1, 1.5f, 8}, AgentHardnessLevel::Easy);
  auto* watch = GameObject::Create("watch")->AddComponent<ChaserKnockOutWatch>();
  watch->agents = {ragdolled, falling};
  std::vector<Vector3> told;
  watch->onKnockedOut = [&](const Vector3& at) { told.push_back(at); };
  engine.RunFrame(kFrame);
  EXPECT_TRUE(told.empty()) << "standing chasers";

  falling->FallToVoid();
  ragdolled->SetRagdollStatus(true);
  // Ten frames give a watch that reported on every frame the chance to be caught; exactly one
  // entry must remain.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NEAR(told[0].z, 4.0f, 0.5f);
}

}  // namespace
