// Each group of levels on the road map has its own sky, fog and light, turning with the group's
// building style, and the level scene takes the look of the level being played, its grass and
// tiles too.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "content/LevelAtmosphere.h"
#include "content/LevelScene.h"
#include "content/course/GroupLook.h"
#include "content/course/PlatformTilePrefab.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SavedLevelData.h"
#include "persistence/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {
// Reduces a colour to its red, green and blue, leaving alpha out, so that colours can be kept in
// sets and compared. The first test reads the table of looks by itself; the second loads the real
// level scene for two levels and reads the colours back from the render settings, the light and
// the mesh materials. Both get the expected look through LevelAtmosphere::ForLevel. The level
// number is static state in LevelData, so the second test sets it before the scene loads and puts
// it back at the end.
auto Key(const Color& c) { return std::make_tuple(c.r, c.g, c.b); }
}  // namespace

TEST(LevelAtmosphereTest, AGroupOfFiveLevelsSharesALookAndEveryGroupOfTheCycleHasItsOwn) {
  const LevelAtmosphere::Looks& looks = LevelAtmosphere::All();
  std::set<std::tuple<float, float, float>> skies, fogs, suns;
  for (const LevelAtmosphere& a : looks) {
    skies.insert(Key(a.sky));
    fogs.insert(Key(a.fog));
    suns.insert(Key(a.sun));
  }
  // A set drops duplicates, so a size equal to the table's means no two looks share that colour.
  EXPECT_EQ(skies.size(), looks.size());
  EXPECT_EQ(fogs.size(), looks.size());
  EXPECT_EQ(suns.size(), looks.size());

  // Levels count from 1 and the look is (level - 1) / 5, wrapping after index 5: level 30 gives 29
  // / 5 = 5, level 31 gives 6, which wraps to 0.
  const struct {
    int level;
    size_t look;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {30, 5}, {31, 0}, {36, 1}};
  // Addresses are compared, so ForLevel has to return a reference into the table and not to a
  // copy.
  for (const auto& c : cases) EXPECT_EQ(&LevelAtmosphere::ForLevel(c.level), &looks[c.look]) << "level " << c.level;
}

TEST(LevelAtmosphereTest, TheLevelSceneTakesTheLookOfTheLevelPlayed) {
  const int kept = LevelData::uILevelIndex;
  // Levels 3 and 12 lie in different groups, looks 0 and 2, so a scene stuck on one look fails.
  for (int level : {3, 12}) {
    Engine engine;
    LevelData::uILevelIndex = level;
    LevelData::LevelQueueArray = {0};
    LevelData::currentLevelIndex = 0;
    GameObject::Create("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    auto layout = std::make_shared<SavedLevelData>();
    layout->name = "course";
    layout->platformQuadCount = 12;
    layout->finishlinePos = {0, LevelScene::kPlatformHeight, 90};
    GameObject::Create("LevelManager")->AddComponent<LevelManager>()->levelDatas = {layout};
    LevelScene::Register();
    auto load = SceneManager::LoadSceneAsync(LevelScene::kBuildIndex);
    // The load advances as frames run. The limit of 30 turns a load that never ends into a failed
    // assert instead of a hang.
    for (int i = 0; i < 30 && !load->isDone(); ++i) engine.RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(load->isDone());
    const LevelAtmosphere& look = LevelAtmosphere::ForLevel(level);
    EXPECT_EQ(Key(RenderSettings::skyColor), Key(look.sky)) << "level " << level;
    EXPECT_EQ(Key(RenderSettings::fogColor), Key(look.fog)) << "level " << level;
    const Light* sun = FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(Key(sun->color), Key(look.sun)) << "level " << level;
    // And the group's grass and tiles.
    const GroupLook& group = GroupLook::ForLevel(level);
    // Comparing whole sets also fails when nothing was found, so a renamed object can't pass
    // unnoticed.
    std::set<std::tuple<float, float, float>> grounds, tiles;
    for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>(true)) {
      const std::string& name = r->gameObject()->name();
      if (name == "Ground") grounds.insert(Key(r->sharedMaterial->color()));
      // The name is tested first, so the parent is asked for only on a "Visual" renderer, which
      // must have one.
      if (name == "Visual" && r->transform()->parent()->gameObject()->name() == "PlatformQuad") tiles.insert(Key(r->sharedMaterial->color()));
    }
    EXPECT_EQ(grounds, (std::set{Key(group.ground)})) << "level " << level;
    const PlatformTilePrefab::Kit kit;
    // Bare tiles come in two materials, and both tinted colours have to turn up among the course's
    // tiles.
    EXPECT_EQ(tiles, (std::set{Key(group.TintTile(kit.bare[0]->color())), Key(group.TintTile(kit.bare[1]->color()))})) << "level " << level;
  }
  LevelData::uILevelIndex = kept;
}
