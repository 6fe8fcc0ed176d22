// The main scene in the headless application, driven by an input script as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "persistence/ArrayPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runner/Player.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/HouseAdScreen.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"
#include "TempFolder.h"

namespace {
class MainSceneTest : public TempFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
  }
  void TearDown() override {
    MainScene::withDeveloperKeys = false;
    Settings::Reset();
    PlayerPrefs::Close();
  }
  // Boots the main scene and plays the script to its end; `beforeEnd` looks at the scene then.
  void Play(const std::string& scriptText, int frames, const std::function<void()>& afterBoot = nullptr,
            const std::function<void()>& beforeEnd = nullptr) {
    std::string error;
    auto script = InputScript::Parse(scriptText, "test", error);
    ASSERT_TRUE(script) << error;
    AppOptions options;
    options.headless = true;
    options.frames = frames;
    Engine engine;
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    if (afterBoot) afterBoot();
    HeadlessApplication(options).Run(engine, std::move(script));
    finalState = GameManager::Instance()->gameStates;
    if (beforeEnd) beforeEnd();
  }
  GameStates finalState = GameStates::Ad;
};
}  // namespace

TEST_F(MainSceneTest, BeforeAnyLevelExistsTapsLeaveTheGameWaitingForIt) {
  // Within the first frames: the level scene is still being built.
  Play("0.02 down 540 600\n0.04 up 540 600\n0.06 touch-down 1 300 300\n0.08 touch-up 1 300 300\n", 60);
  EXPECT_EQ(finalState, GameStates::Play);
  EXPECT_TRUE(RunReport::Data()["results"].empty());
  EXPECT_EQ(RunReport::Data()["progress"]["uILevelIndex"], 1);
}

TEST_F(MainSceneTest, AWonLevelIsReportedOnceAndAdvancesTheRecord) {
  MainScene::withDeveloperKeys = true;
  Play("0.2 key f1\n0.4 key n\n", 60);
  auto& report = RunReport::Data();
  ASSERT_EQ(report["results"].size(), 1u);
  EXPECT_EQ(report["results"][0]["result"], "Success");
  EXPECT_EQ(report["results"][0]["level"], 1);
  EXPECT_EQ(report["progress"]["uILevelIndex"], 2);
  EXPECT_EQ(report["progress"]["playerCoinCount"], 100);
  EXPECT_EQ(finalState, GameStates::Wait);
  EXPECT_EQ(PlayerPrefs::GetInt("UILevelIndex", -1), 2);
}

TEST_F(MainSceneTest, APressOnAWidgetNeverStartsTheRunAPressBesideItDoes) {
  // A widget over the top half of the screen, as the settings button would be.
  auto addWidget = [] {
    GameObject* canvasObject = GameObject::Create("TestCanvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* widget = GameObject::Create("Widget", canvasObject->transform());
    auto* rect = widget->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0.5f}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    widget->AddComponent<Image>()->raycastTarget = true;
  };
  // The level is ready well before 2 s.
  struct Case {
    const char* name;
    const char* script;
    int frames;
    GameStates expected;
  };
  for (const Case& c : {
           // A second finger on open ground does not override the first.
           Case{"two fingers, the first on the widget",
                "2.0 touch-down 1 540 1500\n2.0 touch-down 2 540 400\n2.1 touch-up 1 540 1500\n2.1 touch-up 2 540 400\n", 140,
                GameStates::Play},
           Case{"a finger on the widget, then beside it",
                "2.0 touch-down 1 540 1500\n2.1 touch-up 1 540 1500\n2.3 touch-down 1 540 400\n2.4 touch-up 1 540 400\n", 160,
                GameStates::Wait},
           Case{"a mouse press on the widget", "2.0 down 540 1500\n2.1 up 540 1500\n", 140, GameStates::Play},
           Case{"a mouse press on the widget, then beside it", "2.0 down 540 1500\n2.1 up 540 1500\n2.3 down 540 400\n2.4 up 540 400\n", 160,
                GameStates::Wait},
           // A key taps no widget, wherever the pointer rests.
           Case{"a steering key with the pointer on the widget", "2.0 move 540 1500\n2.1 key right\n", 140, GameStates::Wait},
           Case{"the A key", "2.1 key a\n", 140, GameStates::Wait},
           Case{"a key that does not steer", "2.1 key up\n", 140, GameStates::Play},
       }) {
    Play(c.script, c.frames, addWidget);
    EXPECT_EQ(finalState, c.expected) << c.name;
  }
}

TEST_F(MainSceneTest, PressesOnTheHudsButtonsNeverStartTheRun) {
  // Screen points of the 1080 x 1920 headless screen: the gear and the wardrobe button 430 px
  // below the top, the haptics toggle under the gear once the settings are open; in the
  // wardrobe, its first item slot and its close button.
  struct Case {
    const char* name;
    const char* script;
    bool hapticsFlipped;
    GameStates expected;
    bool wardrobeOpen;
  };
  for (const Case& c : {
           Case{"a click on the gear, then on the haptics toggle", "2.0 down 125 1490\n2.1 up 125 1490\n2.6 down 125 1315\n2.7 up 125 1315\n", true,
                GameStates::Play, false},
           Case{"a touch on the gear, then on the haptics toggle",
                "2.0 touch-down 1 125 1490\n2.1 touch-up 1 125 1490\n2.6 touch-down 1 125 1315\n2.7 touch-up 1 125 1315\n", true, GameStates::Play,
                false},
           // The wardrobe holds the game in Wait while it is open.
           Case{"a click on the wardrobe button", "2.0 down 955 1490\n2.1 up 955 1490\n", false, GameStates::Wait, true},
           Case{"a touch on the wardrobe button, an item, then the close button",
                "2.0 touch-down 1 955 1490\n2.1 touch-up 1 955 1490\n2.4 touch-down 1 234 605\n2.5 touch-up 1 234 605\n"
                "2.8 touch-down 1 970 1620\n2.9 touch-up 1 970 1620\n",
                false, GameStates::Play, false},
       }) {
    PlayerPrefs::DeleteAll();
    bool wardrobeOpen = false;
    Play(c.script, 200, nullptr, [&] { wardrobeOpen = SkinManager::Instance()->skinCanvas->activeSelf(); });
    EXPECT_EQ(finalState, c.expected) << c.name;
    EXPECT_EQ(wardrobeOpen, c.wardrobeOpen) << c.name;
    EXPECT_EQ(LevelData::isHapticOpen, !c.hapticsFlipped) << c.name;
  }
}

TEST_F(MainSceneTest, TheWardrobesPicksDressTheRunnerAndRepaintEveryTileOfTheCourse) {
  ArrayPrefs::SetIntArray("SkinStates", std::vector<int>(8, 1));
  ArrayPrefs::SetIntArray("ThemeStates", std::vector<int>(8, 1));
  // The wardrobe button, the third skin, the platform tab, the fourth theme.
  Play("2.0 down 955 1490\n2.1 up 955 1490\n2.4 down 642 605\n2.5 up 642 605\n2.8 down 755 780\n2.9 up 755 780\n"
       "3.2 down 846 605\n3.3 up 846 605\n",
       240, nullptr, [] {
         SkinManager* wardrobe = SkinManager::Instance();
         EXPECT_EQ(LevelData::selectedSkinIndex, 2);
         EXPECT_EQ(LevelData::selectedThemeIndex, 3);
         Player* runner = GameManager::Instance()->playerController;
         ASSERT_NE(runner, nullptr);
         for (size_t i = 0; i < runner->playerSkins.size(); ++i) EXPECT_EQ(runner->playerSkins[i]->activeSelf(), i == 2) << "skin " << i;
         EXPECT_EQ(wardrobe->platformMat->mainTexture(), wardrobe->themeTextureArr[3]);
         int slabs = 0;
         for (MeshRenderer* r : Engine::Current().FindObjectsOfType<MeshRenderer>()) {
           const std::string& name = r->gameObject()->name();
           if (name != "Visual" && name.rfind("Slab", 0) != 0) continue;
           ++slabs;
           EXPECT_TRUE(r->sharedMaterial == wardrobe->platformMat || r->sharedMaterial == wardrobe->platformMaskMat) << name;
         }
         EXPECT_GT(slabs, 0);
       });
}

TEST_F(MainSceneTest, ALevelOfTheSecondGroupShowsItsNumberAndTheSecondBuildingStyle) {
  PlayerPrefs::SetInt("UILevelIndex", 7);
  Play("", 150, nullptr, [] {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->levelText->text, "LEVEL 7");
    EXPECT_EQ(ui->buildingMaterial->mainTexture(), ui->buildingTextures[1]);
    // The level's buildings draw with the HUD's material, so they change with it.
    int bodies = 0;
    for (MeshRenderer* r : Engine::Current().FindObjectsOfType<MeshRenderer>()) {
      Transform* parent = r->transform()->parent();
      if (r->gameObject()->name() == "Body" && parent && parent->gameObject()->name() == "Roof") {
        ++bodies;
        EXPECT_EQ(r->sharedMaterial, ui->buildingMaterial);
      }
    }
    EXPECT_GT(bodies, 0);
  });
  EXPECT_EQ(finalState, GameStates::Play);
}

TEST_F(MainSceneTest, TheHouseAdTakesThePressesMeantForTheHudUntilItsEarlyCloseHandsTheScreenBack) {
  // A quick video from the settings; the developer key V asks for it.
  std::ofstream(dir / "settings.json") << R"({"ads": {"loadDelaySeconds": 0.5, "videoSeconds": 3}})";
  ASSERT_TRUE(Settings::Load((dir / "settings.json").string()));
  MainScene::withDeveloperKeys = true;
  // The gear while the ad shows, the ad's early close top right (1080 x 1920 screen), the gear again.
  Play("2.0 key v\n2.3 down 125 1490\n2.4 up 125 1490\n2.6 down 998 1838\n2.7 up 998 1838\n3.0 down 125 1490\n3.1 up 125 1490\n", 220, nullptr,
       [] {
         EXPECT_FALSE(FindObjectOfType<HouseAdScreen>()->isOpen());
         EXPECT_TRUE(UIManager::Instance()->isSettingsOpen) << "only the press after the ad reached the gear";
       });
  EXPECT_EQ(finalState, GameStates::Play);
}
