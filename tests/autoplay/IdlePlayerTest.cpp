// A player who taps to start and never steers, in the real game: the straight line down the
// middle runs through the part of the course every trap sweeps, so on most layouts the runner
// is knocked back or caught.
#include <gtest/gtest.h>

#include <filesystem>

#include "autoplay/AutoplayBot.h"
#include "content/MainScene.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "runner/Player.h"
#include "TempFolder.h"

namespace {
class IdlePlayerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    MainScene::Register();
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    MainScene::chosenLayout = -1;
  }

  // Plays `layout` without steering until the runner is first knocked back or the run ends;
  // true if either went against the runner.
  bool KnockedBackOrLost(int layout) {
    EXPECT_TRUE(PlayerPrefs::Open((dir / ("save" + std::to_string(layout) + ".db")).string()));
    Input::Reset();
    RunReport::Reset();
    AutoplayBot bot;
    bot.steer = false;
    bot.once = true;
    MainScene::chosenLayout = layout;
    bool knockedBack = false;
    FrameDriver::SetInputSource([&bot, &knockedBack] {
      bot.Pump();
      GameManager* gm = FindObjectOfType<GameManager>();
      if (gm && gm->playerController && gm->playerController->isHit && !knockedBack) {
        knockedBack = true;
        Application::Quit();
      }
    });
    AppOptions options;
    options.headless = true;
    options.frames = 60 * 60;
    {
      Engine engine;
      EXPECT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
      HeadlessApplication(options).Run(engine, std::nullopt);
    }
    PlayerPrefs::Close();
    if (knockedBack) return true;
    const auto& levels = RunReport::Data()["autoplay"]["levels"];
    EXPECT_EQ(levels.size(), 1u) << "layout " << layout << ": the level ends within a minute";
    return !levels.empty() && levels[0]["result"] == "Fail";
  }
};
}  // namespace

// Layouts across the queue, from the first to the longest: the careless runner fares badly on
// most of them.
TEST_F(IdlePlayerTest, IsKnockedBackOrCaughtOnMostLayouts) {
  const int layouts[] = {0, 3, 7, 11, 15, 19, 23, 28};
  int punished = 0;
  std::string spared;
  for (int layout : layouts) {
    if (KnockedBackOrLost(layout)) {
      ++punished;
    } else {
      spared += " " + std::to_string(layout);
    }
  }
  EXPECT_GE(punished, 6) << "layouts where a runner who never steers came through unharmed:" << spared;
}
