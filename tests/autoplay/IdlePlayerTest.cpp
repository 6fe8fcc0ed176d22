// A player who taps to start and never steers, in the real game: the straight line down the
// middle meets the traps' posts and the chasers' lanes, so on most layouts the runner is
// knocked back or caught.
#include <gtest/gtest.h>
#include <unistd.h>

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

namespace {
class IdlePlayerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("runaway-idle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};
}  // namespace

TEST_P(IdlePlayerTest, IsKnockedBackOrCaught) {
  AutoplayBot bot;
  bot.steer = false;
  bot.layout = GetParam();
  FrameDriver::SetInputSource([&bot] { bot.Pump(); });
  AppOptions options;
  options.headless = true;
  options.frames = 60 * 60;
  {
    Engine engine;
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    HeadlessApplication(options).Run(engine, std::nullopt);
  }
  const auto& levels = RunReport::Data()["autoplay"]["levels"];
  ASSERT_EQ(levels.size(), 1u) << "the level ends within a minute";
  const auto& level = levels[0];
  EXPECT_TRUE(level["result"] == "Fail" || level["knockedBack"].get<int>() > 0) << level.dump();
}

// Layouts across the queue, from the first to the longest.
INSTANTIATE_TEST_SUITE_P(Layouts, IdlePlayerTest, ::testing::Values(0, 3, 7, 11, 15, 19, 23, 28));
