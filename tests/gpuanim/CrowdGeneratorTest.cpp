/*
 * Spawns crowds through the two generators and checks where the copies stand, which way they turn
 * and what their renderers and animations are given. A test adds a generator, hands it a template
 * function that builds one member, sets the remaining fields and then runs a frame; the copies are
 * read after that frame, as children of the generator. Radii and box sizes are not set here, so
 * the checks also pin the generators' default areas. The skinned tests swap in a template with
 * clips and a controller and read back speed and phase.
 */
#include <gtest/gtest.h>

#include "gpuanim/GPUInstancingCrowdGenerator.h"
#include "gpuanim/SkinnedMeshCrowdGenerator.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace {

class CrowdGeneratorTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random placement repeat from run to run, so the spread checks do not
  // pass one time and fail the next.
  CrowdGeneratorTest() { Random::InitState(11); }

  // A member with a renderer on itself and one on a child (a hat), turned by `turn`.
  CrowdTemplate Member(Quaternion turn = Quaternion()) {
    // Runs once per member made and captures this for the counter and material, so a generator
    // must not call it after the fixture is gone.
    return [this, turn] {
      ++made;
      GameObject* go = GameObject::Create("Member");
      go->transform()->SetRotation(turn);
      go->AddComponent<MeshRenderer>()->sharedMaterial = material;
      GameObject::Create("Hat", go->transform())->AddComponent<MeshRenderer>()->sharedMaterial = material;
      return go;
    };
  }
  template <class G>
  G* Generator(const Vector3& position, const Quaternion& rotation) {
    GameObject* go = GameObject::Create("Crowd");
    go->transform()->SetPositionAndRotation(position, rotation);
    // The scope covers only AddComponent and ends on return; callers set the generator's fields
    // afterwards, before the first RunFrame.
    PrefabScope scope;
    return go->AddComponent<G>();
  }
  static std::vector<Transform*> Copies(Behaviour* generator) { return generator->transform()->children(); }

  Engine engine;
  std::shared_ptr<Material> material = std::make_shared<Material>(nullptr);
  int made = 0;
};

TEST_F(CrowdGeneratorTest, RingCopiesLieBetweenTheRadiiAndFaceTheCentre) {
  struct Case {
    Vector3 position;
    Quaternion rotation;
    bool facesCentre;  // the turn is found in world axes, so only an unturned generator's copies face it
  };
  const Case cases[] = {{{5, 1, -3}, Quaternion(), true}, {{-2, 4, 8}, Quaternion::Euler(20, 70, 0), false}};
  for (const Case& k : cases) {
    auto* g = Generator<GPUInstancingCrowdGenerator>(k.position, k.rotation);
    g->crowdTemplate = Member();
    g->crowdShapeType = CrowdShapeType::Cycle;
    g->generateNum = 40;
    engine.RunFrame(1 / 60.f);
    ASSERT_EQ(Copies(g).size(), 40u);
    for (Transform* c : Copies(g)) {
      // Back in the generator's local space the ring is flat at y = 0 around the origin, so one
      // radius check serves the moved and tilted case as well.
      const Vector3 local = g->transform()->InverseTransformPoint(c->position());
      EXPECT_NEAR(local.y, 0.0f, 1e-4f);
      const float r = std::sqrt(local.x * local.x + local.z * local.z);
      EXPECT_GE(r, 7.0f - 1e-4f);
      EXPECT_LE(r, 10.0f + 1e-4f);
      if (k.facesCentre) {
        const Vector3 toCentre = Vector3(glm::vec3(k.position) - glm::vec3(c->position())).normalized();
        // A dot product above 0.9999 allows less than one degree between the two directions.
        EXPECT_GT(Vector3::Dot(c->forward(), toCentre), 0.9999f);
      }
    }
    Object::Destroy(g->gameObject());
  }
}

TEST_F(CrowdGeneratorTest, RingTurnsTheChosenAxisToTheCentre) {
  struct Case {
    ModelForwardAxis axis;
    Vector3 (*direction)(const Transform&);
  };
  const Case cases[] = {
      {ModelForwardAxis::TransformBackward, [](const Transform& t) { return Vector3(glm::vec3(t.forward()) * -1.0f); }},
      {ModelForwardAxis::TransformRight, [](const Transform& t) { return t.right(); }},
      {ModelForwardAxis::TransformLeft, [](const Transform& t) { return Vector3(glm::vec3(t.right()) * -1.0f); }},
  };
  for (const Case& k : cases) {
    auto* g = Generator<GPUInstancingCrowdGenerator>(Vector3::zero(), Quaternion());
    // The template's own 40 degree turn must not show in the result: the chosen axis ends up
    // facing the centre whichever way the member was built.
    g->crowdTemplate = Member(Quaternion::Euler(0, 40, 0));
    g->crowdShapeType = CrowdShapeType::Cycle;
    g->generateCycleArea.modelForwardAxis = k.axis;
    g->generateNum = 10;
    engine.RunFrame(1 / 60.f);
    for (Transform* c : Copies(g)) {
      // The generator stands at the origin, so the negated position points to the centre.
      const Vector3 toCentre = Vector3(glm::vec3(c->position()) * -1.0f).normalized();
      EXPECT_GT(Vector3::Dot(k.direction(*c), toCentre), 0.9999f) << static_cast<int>(k.axis);
    }
    Object::Destroy(g->gameObject());
  }
}

TEST_F(CrowdGeneratorTest, BoxCopiesStayInsideTheGeneratorsBox) {
  const Quaternion turn = Quaternion::Euler(0, 90, 10);
  auto* g = Generator<GPUInstancingCrowdGenerator>({3, 0, 7}, turn);
  g->crowdTemplate = Member(Quaternion::Euler(0, 15, 0));
  g->generateNum = 60;
  engine.RunFrame(1 / 60.f);
  ASSERT_EQ(Copies(g).size(), 60u);
  Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
  for (Transform* c : Copies(g)) {
    const Vector3 local = g->transform()->InverseTransformPoint(c->position());
    lo = glm::min(glm::vec3(lo), glm::vec3(local));
    hi = glm::max(glm::vec3(hi), glm::vec3(local));
    // The generator's turn goes on the left, so the member keeps its own 15 degrees relative to
    // the crowd.
    EXPECT_LT(Quaternion::Angle(c->rotation(), turn * Quaternion::Euler(0, 15, 0)), 0.01f);
  }
  const float tol = 1e-4f;
  EXPECT_GE(lo.x, -5 - tol);
  EXPECT_LE(hi.x, 5 + tol);
  EXPECT_GE(lo.y, -10 - tol);
  EXPECT_LE(hi.y, 10 + tol);
  EXPECT_GE(lo.z, -10 - tol);
  EXPECT_LE(hi.z, 10 + tol);
  // The box is 20 deep along z. The bounds alone would also hold if the copies all sat at one
  // spot, hence the minimum span.
  EXPECT_GT(hi.z - lo.z, 12.0f) << "the copies spread over the box, not around one point";
}

TEST_F(CrowdGeneratorTest, ShadowFlagsAndInstancingReachEveryRenderer) {
  auto* g = Generator<GPUInstancingCrowdGenerator>(Vector3::zero(), Quaternion());
  g->crowdTemplate = Member();
  g->generateNum = 3;
  // Opposite values, so mixing up the two flags would fail.
  g->castShadow = false;
  g->receiveShadow = true;
  engine.RunFrame(1 / 60.f);
  int renderers = 0;
  for (MeshRenderer* r : g->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
    ++renderers;
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_TRUE(r->receiveShadows);
  }
  // Three members with two renderers, body and hat, make six; the count also shows that the loop
  // above was not empty.
  EXPECT_EQ(renderers, 6);
  EXPECT_TRUE(material->enableInstancing);
}

TEST_F(CrowdGeneratorTest, GenerateNumZeroMakesNothing) {
  auto* g = Generator<SkinnedMeshCrowdGenerator>(Vector3::zero(), Quaternion());
  g->crowdTemplate = Member();
  g->generateNum = 0;
  engine.RunFrame(1 / 60.f);
  // Counts template calls, so a member built and then removed would show up here too.
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(Copies(g).empty());
}

// Skinned copies get their speed and start phase from the generator.
class SkinnedCrowdTest : public CrowdGeneratorTest {
 protected:
  SkinnedCrowdTest() {
    // The copies' phase is read back under this name, so it must match the parameter the generator
    // writes.
    controller->AddParameter("Offset", AnimatorControllerParameterType::Float);
    for (float length : {2.0f, 4.0f}) {
      auto clip = std::make_shared<AnimationClip>("Cheer" + std::to_string(static_cast<int>(length)));
      clip->loop = true;
      clip->SetLength(length);
      clips.push_back(clip);
    }
  }
  SkinnedMeshCrowdGenerator* Crowd(ValueRange speeds, float noise) {
    auto* g = Generator<SkinnedMeshCrowdGenerator>(Vector3::zero(), Quaternion());
    g->crowdTemplate = [this] {
      GameObject* go = GameObject::Create("Fan");
      PrefabScope scope;
      auto* animation = go->AddComponent<Animation>();
      for (const auto& clip : clips) animation->AddClip(clip, clip->name);
      go->AddComponent<Animator>()->SetController(controller);
      return go;
    };
    g->randomSpeedRange = speeds;
    g->randomPlayNoise = noise;
    g->generateNum = 8;
    // A step of zero makes the copies without advancing their clips, so the times read afterwards
    // are the start phases; a step of 1/60 could already move them off 0.
    engine.RunFrame(0.0f);
    return g;
  }

  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
  std::vector<std::shared_ptr<AnimationClip>> clips;
};

TEST_F(SkinnedCrowdTest, WithoutNoiseEveryCopyPlaysInStep) {
  auto* g = Crowd({1, 1}, 0.0f);
  ASSERT_EQ(Copies(g).size(), 8u);
  for (Transform* c : Copies(g)) {
    auto* animator = c->gameObject()->GetComponent<Animator>();
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(animator->GetFloat("Offset"), 0.0f);
    for (AnimationState* s : c->gameObject()->GetComponent<Animation>()->states()) {
      EXPECT_EQ(s->speed, 1.0f);
      EXPECT_EQ(s->time, 0.0f);
    }
  }
}

TEST_F(SkinnedCrowdTest, NoiseAndSpeedRangeVaryTheCopies) {
  auto* g = Crowd({0.5f, 2.0f}, 1.0f);
  std::vector<float> speeds, offsets;
  for (Transform* c : Copies(g)) {
    auto* animator = c->gameObject()->GetComponent<Animator>();
    speeds.push_back(animator->speed);
    offsets.push_back(animator->GetFloat("Offset"));
    EXPECT_GE(animator->speed, 0.5f);
    EXPECT_LE(animator->speed, 2.0f);
    EXPECT_GE(offsets.back(), 0.0f);
    EXPECT_LE(offsets.back(), 1.0f);
    for (AnimationState* s : c->gameObject()->GetComponent<Animation>()->states()) {
      EXPECT_EQ(s->speed, animator->speed) << "one speed per copy";
      EXPECT_GE(s->time, 0.0f);
      // The start time is bounded by each state's own length: up to 2 for the first clip and up to
      // 4 for the second.
      EXPECT_LE(s->time, s->length());
    }
  }
  EXPECT_NE(*std::min_element(speeds.begin(), speeds.end()), *std::max_element(speeds.begin(), speeds.end()));
  EXPECT_NE(*std::min_element(offsets.begin(), offsets.end()), *std::max_element(offsets.begin(), offsets.end()));
}

}  // namespace
