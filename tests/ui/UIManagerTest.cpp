// The HUD as the main scene builds it: the road map, the caption, the key row and the settings
// toggles (haptics, sound, analytics), driven through the UI manager's operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "content/HudCanvas.h"
#include "framework/ColourPalette.h"
#include "framework/MotionComfort.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "TempFolder.h"

namespace {
// GoogleTest constructs a new fixture for each test, so every test gets its own Engine and a newly
// built HUD. The LevelData fields are static and would carry values from one test into the next,
// which is why SetUp writes them again.
class UIManagerTest : public ::testing::Test {
 protected:
  // The level data is written before Build, so the HUD starts from level 1 with no coins or keys
  // and with haptics and sound on. Tests that need other values change them afterwards and then
  // call the operation that reads them.
  void SetUp() override {
    LevelData::uILevelIndex = 1;
    LevelData::playerCoinCount = 0;
    LevelData::totalCollectedKeyCount = 0;
    LevelData::isHapticOpen = true;
    LevelData::isSoundOpen = true;
    ui = HudCanvas::Build();
  }
  // As a member, the engine is constructed before SetUp runs, so it already exists when the HUD is
  // built.
  Engine engine;
  UIManager* ui = nullptr;
};
}  // namespace

TEST_F(UIManagerTest, TheRoadMapShowsTheGroupOfFiveTheCurrentStopAndTheGroupsStyle) {
  // For a level, first is the number on the leftmost stop and current is the zero-based stop the
  // player is on. The last three are indices into the building textures and the next-part sprites.
  struct Case {
    int level, first, current, style, showerNow, showerNext;
  };
  // The rows sit on both sides of each group edge. Level 7 gives (7 - 1) / 5 = 1, so its group
  // starts at 1 * 5 + 1 = 6 and its stop is 6 % 5 = 1. Level 30 is in the sixth group, style 5,
  // whose next sprite wraps to 0; level 31 starts again at style 0.
  for (const Case& c : {Case{1, 1, 0, 0, 0, 1}, Case{4, 1, 3, 0, 0, 1}, Case{5, 1, 4, 0, 0, 1}, Case{6, 6, 0, 1, 1, 2}, Case{7, 6, 1, 1, 1, 2},
                        Case{10, 6, 4, 1, 1, 2}, Case{30, 26, 4, 5, 5, 0}, Case{31, 31, 0, 0, 0, 1}}) {
    LevelData::uILevelIndex = c.level;
    ui->UpdateUICurrentLevelInfo();
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(UIManager::GetCurrentHalveStartValue(c.level), c.first);
    EXPECT_EQ(UIManager::GetCurrentLevelPosition(c.level), c.current);
    // This stops the test on a wrong count, because the loop below indexes five entries without a
    // bounds check.
    ASSERT_EQ(ui->uI_LevelTexts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(ui->uI_LevelTexts[i]->text, std::to_string(c.first + static_cast<int>(i)));
      const int stop = static_cast<int>(i);
      // Stops before the current one take the past colour and those after it the not-reached
      // colour. At level 7, stop 0 is past, stop 1 is current and stops 2 to 4 are not reached.
      const Color expected = stop < c.current ? ui->levelPastColor : stop == c.current ? ui->levelCurrentColor : ui->levelNotReachedColor;
      EXPECT_EQ(ui->uI_LevelImages[i]->color, expected) << "stop " << i;
    }
    EXPECT_EQ(ui->buildingMaterial->mainTexture(), ui->buildingTextures[static_cast<size_t>(c.style)]);
    EXPECT_EQ(ui->uI_LevelColorShower[0]->sprite, ui->uI_NextPartSprites[static_cast<size_t>(c.showerNow)]);
    EXPECT_EQ(ui->uI_LevelColorShower[1]->sprite, ui->uI_NextPartSprites[static_cast<size_t>(c.showerNext)]);
  }
}

TEST_F(UIManagerTest, StartUpAndANewLevelWriteTheCaptionCoinsAndKeys) {
  // These values are set after the HUD was built, so the checks below pass only if Init reads the
  // level data itself.
  LevelData::uILevelIndex = 12;
  LevelData::playerCoinCount = 1250;
  LevelData::totalCollectedKeyCount = 2;
  ui->Init();
  EXPECT_EQ(ui->levelText->text, "LEVEL 12");
  EXPECT_EQ(ui->moneyText->text, "1250");
  EXPECT_EQ(ui->collectedKeyCount, 2);
  EXPECT_EQ(ui->keys[0]->sprite, ui->key_Active);
  EXPECT_EQ(ui->keys[1]->sprite, ui->key_Active);
  EXPECT_EQ(ui->keys[2]->sprite, ui->key_Inactive);

  LevelData::uILevelIndex = 13;
  // The group is hidden first so that the panel found active below must have been switched on by
  // LevelStarted.
  ui->SetUnEssantialUIElems(false);
  ui->LevelStarted();
  EXPECT_EQ(ui->levelText->text, "LEVEL 13");
  EXPECT_TRUE(ui->tutorialPanel->activeSelf());
  // Shown again only when the game is ready for the tap.
  EXPECT_FALSE(ui->roadMap->activeSelf());
}

TEST_F(UIManagerTest, TheKeyCountClimbsToThreeAndWrapsToZeroPastIt) {
  struct Case {
    int count, set, stored;
  };
  // Each row sets one more than the count it starts from. Three is kept as a full row of keys,
  // while 4 and 6 both come back as 0.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 2, 2}, Case{2, 3, 3}, Case{3, 4, 0}, Case{5, 6, 0}}) {
    ui->collectedKeyCount = c.count;
    ui->SetCollectedKey(c.set);
    EXPECT_EQ(ui->SetCollectedKey(), c.stored) << c.count << " -> " << c.set;
  }
  // The last row wrapped to 0, so a single OpenKey after Init lights the first slot and no other.
  ui->Init();
  ui->OpenKey();
  EXPECT_EQ(ui->keys[0]->sprite, ui->key_Active);
  EXPECT_EQ(ui->keys[1]->sprite, ui->key_Inactive);
}

TEST_F(UIManagerTest, HapticsStoredOffShowDimmedAfterStartUpAndStayOff) {
  LevelData::isHapticOpen = false;
  ui->Init();
  // Start-up has to show the stored choice without flipping it, as a press would.
  EXPECT_FALSE(LevelData::isHapticOpen);
  EXPECT_EQ(ui->hapticImageRef->sprite, ui->hapticInactive);
  EXPECT_FLOAT_EQ(ui->hapticImageRef->color.a, 0.4f);
  EXPECT_TRUE(LevelData::isSoundOpen);
  EXPECT_EQ(ui->soundImageRef->sprite, ui->soundActive);
  EXPECT_FLOAT_EQ(ui->soundImageRef->color.a, 1.0f);
}

TEST_F(UIManagerTest, TwoPressesOfSoundLeaveItAsItWasAndMuteTheAudioBetween) {
  AudioSystem& audio = engine.System<AudioSystem>();
  ui->Init();
  // The audio must begin unmuted, or the muted check after the first press would prove nothing.
  ASSERT_FALSE(audio.muted());
  ui->OnSoundDown();
  EXPECT_FALSE(LevelData::isSoundOpen);
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(ui->soundImageRef->sprite, ui->soundInactive);
  EXPECT_FLOAT_EQ(ui->soundImageRef->color.a, 0.4f);
  ui->OnSoundDown();
  EXPECT_TRUE(LevelData::isSoundOpen);
  EXPECT_FALSE(audio.muted());
  EXPECT_EQ(ui->soundImageRef->sprite, ui->soundActive);
  EXPECT_FLOAT_EQ(ui->soundImageRef->color.a, 1.0f);
}

// The analytics and sound switches are the player's settings too: each press is written to the
// settings file at once, and the file's other keys stay.
TEST_F(UIManagerTest, TheAnalyticsAndSoundSwitchesWriteTheSettingsFileAtEachPress) {
  const TempFolder dir;
  const std::filesystem::path file = dir / "settings.json";
  { std::ofstream(file) << R"({"analytics": {"enabled": true}, "someday": 1})"; }
  ASSERT_TRUE(Settings::Load(file.string(), true));
  ui->Init();
  EXPECT_EQ(ui->analyticsImageRef->sprite, ui->analyticsActive);
  // The file is parsed afresh on every call, so the checks see what a press has put on disk and
  // not a value held in memory.
  auto stored = [&] { return nlohmann::json::parse(std::ifstream(file)); };
  ui->OnAnalyticsDown();
  // Comparing the whole document shows that the unrelated key survives and that an analytics press
  // adds no audio entry.
  EXPECT_EQ(stored(), nlohmann::json::parse(R"({"analytics": {"enabled": false}, "someday": 1})"));
  EXPECT_EQ(ui->analyticsImageRef->sprite, ui->analyticsInactive);
  EXPECT_FLOAT_EQ(ui->analyticsImageRef->color.a, 0.4f);
  ui->OnSoundDown();
  // The file stores the opposite of isSoundOpen: sound switched off is mute true.
  EXPECT_EQ(stored()["audio"]["mute"], true);
  ui->OnAnalyticsDown();
  ui->OnSoundDown();
  EXPECT_EQ(stored(), nlohmann::json::parse(R"({"analytics": {"enabled": true}, "audio": {"mute": false}, "someday": 1})"));
  EXPECT_EQ(ui->analyticsImageRef->sprite, ui->analyticsActive);
  Settings::Reset();
}

TEST_F(UIManagerTest, TheSettingsButtonOpensThenClosesThePanel) {
  Animator* settings = ui->animator_Settings;
  // The animator is advanced by one sixtieth of a second before its state is read, giving a change
  // requested by a press a step in which to take effect.
  auto state = [&] {
    settings->Advance(1.0f / 60.0f);
    return settings->GetCurrentAnimatorStateInfo(0);
  };
  EXPECT_TRUE(state().IsName("Closed"));
  ui->OnSettingsDown();
  EXPECT_TRUE(ui->isSettingsOpen);
  EXPECT_TRUE(state().IsName("Open"));
  ui->OnSettingsDown();
  EXPECT_FALSE(ui->isSettingsOpen);
  // Close is the state entered by the second press, distinct from Closed, the state the panel
  // starts in.
  EXPECT_TRUE(state().IsName("Close"));
}

TEST_F(UIManagerTest, TheHudGroupHidesAndShowsTogether) {
  ui->SetUnEssantialUIElems(false);
  for (GameObject* go : {ui->animator_Settings->gameObject(), ui->inventory, ui->tutorialPanel, ui->roadMap}) EXPECT_FALSE(go->activeSelf()) << go->name();
  // What stays on screen during a run.
  EXPECT_TRUE(ui->levelText->gameObject()->activeInHierarchy());
  // activeInHierarchy also depends on the parents, so this would fail if the texts were hidden
  // through an object above them.
  EXPECT_TRUE(ui->moneyText->gameObject()->activeInHierarchy());
  ui->SetUnEssantialUIElems(true);
  for (GameObject* go : {ui->animator_Settings->gameObject(), ui->inventory, ui->tutorialPanel, ui->roadMap}) EXPECT_TRUE(go->activeSelf()) << go->name();
}

// The palette button goes round the three palettes; each press recolours at once what is already
// built (a hazard's material, the road map's stops), shows the palette's name and is written to
// the settings file, from which the next start reads it, as it does the reduced motion switch.
TEST_F(UIManagerTest, ThePaletteAndMotionButtonsApplyAtOnceAndTheSettingsFileKeepsThem) {
  const TempFolder dir;
  const std::filesystem::path file = dir / "settings.json";
  ASSERT_TRUE(Settings::Load(file.string(), true));
  ui->Init();
  const Color hazardRed = Color::FromBytes(230, 45, 45);
  auto hazard = std::make_shared<Material>(Shader::Find("lit"));
  // The material is registered with its base red, from which the expected colour of every palette
  // below is worked out.
  ColourPalette::Follow(hazard, hazardRed);
  const Color firstStop = ui->uI_LevelImages.at(0)->color;
  EXPECT_EQ(ui->paletteLabel->text, "NORMAL");

  struct Step {
    const char* key;
    const char* label;
  };
  for (const Step& step : {Step{"redGreen", "RED-GREEN"}, Step{"blueYellow", "BLUE-YELLOW"}, Step{"normal", "NORMAL"}}) {
    SCOPED_TRACE(step.key);
    ui->OnPaletteDown();
    const ColourPalette::Kind kind = ColourPalette::Current();
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["access"]["palette"], step.key);
    EXPECT_EQ(ui->paletteLabel->text, step.label);
    EXPECT_EQ(hazard->color(), ColourPalette::Recolour(hazardRed, kind));
    EXPECT_EQ(ui->paletteImageRef->color, ColourPalette::Swatch(kind));
    // The expectation starts from the colour taken under the normal palette, so recolouring must
    // not build up from press to press.
    EXPECT_EQ(ui->uI_LevelImages.at(0)->color, ColourPalette::Recolour(firstStop, kind));
    // The stop has its first colour under the normal palette and no other, so a recolouring that
    // changed nothing would fail here.
    EXPECT_EQ(kind == ColourPalette::Kind::Normal, ui->uI_LevelImages.at(0)->color == firstStop);
  }
  // A fourth press leaves red-green selected, so the reload below has to yield something other
  // than the normal palette.
  ui->OnPaletteDown();
  EXPECT_EQ(ui->motionImageRef->sprite, ui->analyticsInactive);
  ui->OnMotionDown();
  EXPECT_EQ(ui->motionImageRef->sprite, ui->analyticsActive);
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["access"]["reducedMotion"], true);
  ASSERT_TRUE(Settings::Load(file.string(), true));
  EXPECT_EQ(ColourPalette::Current(), ColourPalette::Kind::RedGreen);
  EXPECT_TRUE(MotionComfort::Reduced());
  Settings::Reset();
}

// The music and effects buttons each go round full, half and off, write the settings file and
// set the mixer at once: an effect played with the effects off is silent.
TEST_F(UIManagerTest, TheVolumeButtonsStepDownWriteTheFileAndSetTheMixer) {
  const TempFolder dir;
  const std::filesystem::path file = dir / "settings.json";
  ASSERT_TRUE(Settings::Load(file.string(), true));
  ui->Init();
  AudioMixer& mixer = engine.System<AudioSystem>().mixer();
  // Earlier voices are stopped so that only the new hit is measured. The buffer holds 256 frames
  // of two samples each, and the result is the largest absolute sample.
  auto loudest = [&] {
    mixer.StopAll();
    EXPECT_TRUE(mixer.Play("hit"));
    std::vector<float> out(2 * 256);
    mixer.Mix(out.data(), 256);
    float most = 0.0f;
    for (float s : out) most = std::max(most, std::abs(s));
    return most;
  };
  const float full = loudest();
  // A silent reference would make every scaled comparison below meaningless.
  ASSERT_GT(full, 0.0f);
  EXPECT_EQ(ui->effectsLabel->text, "EFFECTS 100%");
  struct Step {
    float volume;
    const char* label;
  };
  for (const Step& step : {Step{0.5f, "EFFECTS 50%"}, Step{0.0f, "EFFECTS 0%"}, Step{1.0f, "EFFECTS 100%"}}) {
    SCOPED_TRACE(step.label);
    // The argument picks the channel: false steps the effects volume, true the music.
    ui->OnVolumeDown(false);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["audio"]["effects"], step.volume);
    EXPECT_EQ(ui->effectsLabel->text, step.label);
    // The icon turns inactive only at zero; half volume still shows the active sprite.
    EXPECT_EQ(ui->effectsImageRef->sprite, step.volume > 0.0f ? ui->soundActive : ui->soundInactive);
    // The margin is 5% of the full peak, so at half volume the peak must lie between 0.45 and 0.55
    // of it.
    EXPECT_NEAR(loudest(), full * step.volume, full * 0.05f);
  }
  ui->OnVolumeDown(true);
  EXPECT_EQ(ui->musicLabel->text, "MUSIC 50%");
  ASSERT_TRUE(Settings::Load(file.string(), true));
  EXPECT_FLOAT_EQ(UIManager::MusicVolume(), 0.5f);
  Settings::Reset();
}
