// The bot in the real game meets the rating dialog over the success panel: it answers
// "Later" through the pointer, notes the screen, and plays on.
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "autoplay/AutoplayBot.h"
#include "content/MainScene.h"
#include "persistence/DataModel.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/RatingDialog.h"

// Plays three levels of the real game without a window, then reads the run report to see where the
// rating dialog appeared. Input, report, data defaults and the chosen layout are static and
// outlive a test, so SetUp gives the run an empty save and cleared state, and TearDown undoes what
// the run left behind.
class ResultPanelPlayerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    MainScene::Register();
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    RunReport::Reset();
    TavoSDK::DataModel::defaults.clear();
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    MainScene::chosenLayout = -1;
    TavoSDK::DataModel::defaults.clear();
    PlayerPrefs::Close();
  }
};

TEST_F(ResultPanelPlayerTest, AnswersTheRatingDialogLaterAndPlaysOn) {
  // The rating is due from the first won level on: winning level 4 stores CurrentLevel 4.
  PlayerPrefs::SetInt("UILevelIndex", 4);
  // The input source holds a reference to this local, and TearDown drops the source only after the
  // bot is gone, so no frame may run in between.
  AutoplayBot bot;
  bot.levels = 3;
  MainScene::chosenLayout = 0;
  FrameDriver::SetInputSource([&bot] { bot.Pump(); });
  AppOptions options;
  options.headless = true;
  // An upper bound of 14400 frames, four minutes at 60 frames a second, so a bot that gets stuck
  // fails the count below instead of hanging.
  options.frames = 60 * 60 * 4;
  {
    Engine engine;
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    HeadlessApplication(options).Run(engine, std::nullopt);
  }
  const auto& levels = RunReport::Data()["autoplay"]["levels"];
  ASSERT_EQ(levels.size(), 3u) << "the dialog stops nothing";
  int ratings = 0, firstWin = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string screens = levels[i]["screens"];
    if (firstWin < 0 && levels[i]["result"] == "Success") firstWin = static_cast<int>(i);
    if (screens.find("rating") != std::string::npos) {
      ++ratings;
      EXPECT_EQ(static_cast<int>(i), firstWin) << "on the first won level: " << screens;
      // Searching backwards from position 0 can match only at the start, so this demands that the
      // dialog follows the success panel directly.
      EXPECT_EQ(screens.rfind("success rating", 0), 0u) << screens;
    }
  }
  ASSERT_GE(firstWin, 0) << "the bot wins a level of layout 0";
  EXPECT_EQ(ratings, 1) << "\"Later\" keeps the dialog away for the rest of the run";
  // A missing key reads as 0 here, so the sum shows that neither answer was stored.
  EXPECT_EQ(PlayerPrefs::GetInt(RatingDialog::kRatedKey, 0) + PlayerPrefs::GetInt(RatingDialog::kRejectedKey, 0), 0);
  EXPECT_FALSE(PlayerPrefs::GetString(RatingDialog::kLaterUntilKey).empty());
}
