// What the real mixer plays on the screens around a run, in the real main scene, headless: the
// first screen, the wardrobe and both result panels are never silent once their own stings and
// effects have rung out, and the sound switch silences every one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempStore.h"
#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/app/StepClock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/RatingDialog.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
// A screen is heard from this long after it shows, when the stings (1.7 s at most) and the
// skin bar's fill have rung out, for half a second [Units: s, unscaled].
constexpr double kListenFrom = 2.2;
constexpr double kListenFor = 0.5;

struct Heard {
  std::string screen;
  double rms = 0.0;
  float peak = 0.0f;
};

class ScreenSoundTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
    PlayerPrefs::SetInt(RatingDialog::kRejectedKey, 1);
    // The event log goes beside the save, not into the folder the test runs in.
    Application::SetPersistentDataPath(dir.c_str());
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    Application::SetPersistentDataPath(".");
    TempStore::TearDown();
  }

  static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
  static bool LevelReady() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStates == GameStates::Play && gm->playerController && !Shown(UIManager::Instance()->failPanel);
  }
  static void EndRun(GameStates result) { GameManager::Instance()->gameStates = result; }

  // A screen the player comes to, and what the player does there once it has been heard.
  struct Screen {
    std::string name;
    std::function<bool()> shown;
    std::function<void()> leave;
  };

  // Plays the screens in order, pulling the game's mixer one step's worth a step as a device
  // would, and returns how loud each screen was while it was heard. `before` runs on the first
  // frame of the first screen.
  std::vector<Heard> Listen(const std::vector<Screen>& screens, const std::function<void()>& before = nullptr) {
    std::vector<Heard> heard;
    std::optional<double> shownAt;
    std::vector<float> mixed;
    double sum = 0.0;
    size_t samples = 0;
    float peak = 0.0f;
    bool started = false;
    AudioSystem* audio = nullptr;
    const int frames = static_cast<int>(std::lround(AudioSystem::kFallbackRate * StepClock::kStepSeconds));
    FrameDriver::SetInputSource([&] {
      mixed.assign(2 * static_cast<size_t>(frames), 0.0f);
      audio->mixer().Mix(mixed.data(), frames);
      const Screen& screen = screens[heard.size()];
      if (!shownAt) {
        if (!screen.shown()) return;
        if (!started && before) before();
        started = true;
        shownAt = Time::unscaledTime;
      }
      const double since = Time::unscaledTime - *shownAt;
      if (since < kListenFrom) return;
      for (float s : mixed) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
      }
      samples += mixed.size();
      if (since < kListenFrom + kListenFor) return;
      heard.push_back({screen.name, std::sqrt(sum / static_cast<double>(samples)), peak});
      sum = 0.0;
      samples = 0;
      peak = 0.0f;
      shownAt.reset();
      screen.leave();
      if (heard.size() == screens.size()) Application::Quit();
    });
    AppOptions options;
    options.headless = true;
    options.frames = 60 * 60;
    Engine engine;
    // As the launcher does for a window: the sound exists before the first screen.
    audio = &engine.System<AudioSystem>();
    EXPECT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    HeadlessApplication(options).Run(engine, std::nullopt);
    FrameDriver::SetInputSource(nullptr);
    EXPECT_EQ(heard.size(), screens.size()) << "the game ended before every screen was heard";
    return heard;
  }

  // The first screen, the wardrobe opened from it, a lost run's panel, the retried level and a
  // won run's panel.
  static std::vector<Screen> Screens() {
    return {
        {"the first screen", LevelReady, [] { UIManager::Instance()->OnShowInventoryDown(); }},
        {"the wardrobe", [] { return Shown(UIManager::Instance()->skinManager_UI2D); },
         [] {
           SkinManager::Instance()->OnHideClick();
           EndRun(GameStates::Fail);
         }},
        {"the failure panel", [] { return Shown(UIManager::Instance()->failPanel); }, [] { UIManager::Instance()->RetryButtonPressed(); }},
        {"the retried level", LevelReady, [] { EndRun(GameStates::Success); }},
        {"the success panel", [] { return Shown(UIManager::Instance()->successPanel); }, [] {}},
    };
  }
};
}  // namespace

TEST_F(ScreenSoundTest, EveryScreenAroundARunPlaysItsMusic) {
  for (const Heard& h : Listen(Screens())) {
    EXPECT_GT(h.rms, 0.01) << h.screen << " is silent";
    EXPECT_LT(h.peak, 1.0f) << h.screen;
  }
}

TEST_F(ScreenSoundTest, TheSoundSwitchSilencesEveryScreen) {
  for (const Heard& h : Listen(Screens(), [] { UIManager::Instance()->OnSoundDown(); })) {
    EXPECT_EQ(h.peak, 0.0f) << h.screen << " is heard with the sound off";
  }
}
