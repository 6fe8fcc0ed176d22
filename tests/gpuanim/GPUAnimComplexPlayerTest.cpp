/*
 * Checks how a player with one clip per state switches between them, and how each switch counts in
 * the static texture cache that its instances share. Spawn builds an agent in a given state, a
 * frame lets it set itself up, and SwichState then changes index, material and texture. The raw
 * data is made anew for each test, so cache counts, which are kept per raw data asset, start from
 * zero. After an agent is destroyed a further frame is run before the count is read.
 */
#include <gtest/gtest.h>

#include "GPUAnimTestData.h"
#include "gpuanim/GPUAnimComplexPlayer.h"
#include "gpuanim/GPUAnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

using gpuanim_test::MakeConfig;
using gpuanim_test::MakeRaw;

namespace {

// A chaser with one clip, raw data and material per state; Jump (1) does not loop.
class GPUAnimComplexPlayerTest : public ::testing::Test {
 protected:
  GPUAnimComplexPlayerTest() {
    for (int s = 0; s < 5; ++s) {
      // The length is 1 + 0.5 * s: Jump, s = 1, gets 1.5 and Idle, s = 4, gets 3, so the clock
      // test can pass 1 second in Idle without wrapping.
      configs.push_back(MakeConfig(30, 1.0f + 0.5f * static_cast<float>(s), s != 1));
      raws.push_back(MakeRaw(*configs.back()));
      materials.push_back(std::make_shared<Material>(nullptr));
    }
  }
  GPUAnimComplexPlayer* Spawn(int state) {
    GameObject* go = GameObject::Create("Agent");
    go->AddComponent<MeshRenderer>();
    PrefabScope scope;
    auto* p = go->AddComponent<GPUAnimComplexPlayer>();
    p->gpuAnimationConfig = configs;
    p->textureRawData = raws;
    p->materialData = materials;
    p->currentIndex = state;
    return p;
  }
  static int Count(const std::shared_ptr<RawDataAsset>& raw) { return GPUAnimComplexPlayer::s_TextureCache.Count(raw); }

  Engine engine;
  std::vector<std::shared_ptr<GPUAnimationConfig>> configs;
  std::vector<std::shared_ptr<RawDataAsset>> raws;
  std::vector<std::shared_ptr<Material>> materials;
};

TEST_F(GPUAnimComplexPlayerTest, SwitchingTakesTheStatesClipMaterialAndTexture) {
  struct Case {
    int request;
    int expected;
  };
  // Idle stays Idle; Run switches; out-of-range values mean Falling.
  const Case cases[] = {{4, 4}, {3, 3}, {7, 0}, {-1, 0}, {1, 1}};
  for (const Case& k : cases) {
    auto* p = Spawn(4);
    engine.RunFrame(1 / 60.f);
    // Counts are compared before and after, not with fixed numbers, because a texture acquired in
    // an earlier case can still be counted here: a player that switched gives back only one of its
    // two acquisitions.
    const int idleBefore = Count(raws[4]);
    const int targetBefore = Count(raws[static_cast<size_t>(k.expected)]);
    p->SwichState(static_cast<AgentStates>(k.request));
    EXPECT_EQ(p->currentIndex, k.expected) << "request " << k.request;
    auto* renderer = p->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial, materials[static_cast<size_t>(k.expected)]) << "request " << k.request;
    if (k.expected == 4) {
      EXPECT_EQ(Count(raws[4]), idleBefore) << "the state already playing is ignored";
    } else {
      EXPECT_EQ(Count(raws[static_cast<size_t>(k.expected)]), targetBefore + 1) << "request " << k.request;
      EXPECT_EQ(Count(raws[4]), idleBefore) << "the earlier state's acquisition stays counted";
    }
    Object::Destroy(p->gameObject());
    engine.RunFrame(1 / 60.f);
  }
}

TEST_F(GPUAnimComplexPlayerTest, TheClockRunsOnAcrossSwitches) {
  auto* p = Spawn(4);
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.05f);
  const float before = p->timer();
  EXPECT_GT(before, 0.9f);
  p->SwichState(AgentStates::Jump);  // non-looping, 1.5 s
  engine.RunFrame(0.05f);
  EXPECT_FLOAT_EQ(p->timer(), before + 0.05f);
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.05f);
  // The clock stood near 1 at the switch and eleven steps of 0.05 add 0.55, enough to reach the
  // end at 1.5, where it stops.
  EXPECT_FLOAT_EQ(p->timer(), 1.5f) << "the non-looping clip holds at its end";
}

TEST_F(GPUAnimComplexPlayerTest, SwitchBeforeTheFirstFrameSetsUpTwiceAndReleasesOnce) {
  auto* p = Spawn(4);
  p->SwichState(AgentStates::Run);
  EXPECT_EQ(Count(raws[3]), 1);
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(Count(raws[3]), 2);
  Object::Destroy(p->gameObject());
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(Count(raws[3]), 1) << "one release per player: the texture stays cached";
  // Gives back the remaining acquisition, since the static cache would otherwise keep the texture
  // after this test.
  GPUAnimComplexPlayer::s_TextureCache.Release(raws[3]);
}

TEST_F(GPUAnimComplexPlayerTest, ItsCacheIsApartFromTheSingleClipPlayers) {
  auto* chaser = Spawn(3);
  GameObject* go = GameObject::Create("Member");
  go->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(nullptr);
  GPUAnimationPlayer* member;
  {
    PrefabScope scope;
    member = go->AddComponent<GPUAnimationPlayer>();
    member->gpuAnimationConfig = configs[3];
    member->textureRawData = raws[3];
  }
  engine.RunFrame(1 / 60.f);
  // Both were given the same raw data, so a shared cache would return one texture with a count of
  // 2.
  EXPECT_NE(chaser->texture, member->texture);
  EXPECT_EQ(Count(raws[3]), 1);
  EXPECT_EQ(GPUAnimationPlayer::s_TextureCache.Count(raws[3]), 1);
}

}  // namespace
