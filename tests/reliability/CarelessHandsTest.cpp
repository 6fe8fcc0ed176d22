// Random hands on every screen: taps, drags, touches, keys, focus and pause changes, at random
// moments, with the game's invariants checked after every frame. Whatever is pressed, coins never
// go below zero and change only by a payment or a purchase, the game state is one of its states,
// at most one level scene is loaded, no transform holds a NaN, and a press on a button never
// starts the run. A run that the hands quit (the pause screen's Quit) is started again on the
// same store. RUNAWAY_CHAOS_SECONDS sets the seconds of play (scripts/soak: 600).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kWidth = 540.0f, kHeight = 960.0f;

double ChaosSeconds() {
  const char* text = std::getenv("RUNAWAY_CHAOS_SECONDS");
  return text ? std::max(1.0, std::atof(text)) : 60.0;
}

// A script of random presses over `seconds`, with the moments of its presses.
struct Hands {
  InputScript script;
  std::vector<InputEvent> presses;  // pointer and touch downs
  std::vector<double> keys;         // any key
};

Hands RandomHands(std::mt19937& random, double seconds) {
  Hands hands;
  std::uniform_real_distribution<double> gap(0.02, 0.6), hold(0.05, 1.5), unit(0.0, 1.0);
  std::uniform_real_distribution<float> x(-20.0f, kWidth + 20.0f), y(-20.0f, kHeight + 20.0f);
  const char* keys[] = {"left", "right", "a", "d", "space", "return", "escape", "pad_a", "pad_start"};
  auto add = [&](InputEvent e) {
    hands.script.Add(e);
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::TouchDown) hands.presses.push_back(e);
    if (e.kind == InputEvent::Kind::Key) hands.keys.push_back(e.time);
  };
  using K = InputEvent::Kind;
  for (double t = gap(random); t < seconds; t += gap(random)) {
    const double roll = unit(random);
    InputEvent e;
    e.time = t;
    if (roll < 0.45) {  // a tap or a drag with the mouse-style pointer
      const double end = t + hold(random) * (roll < 0.2 ? 0.1 : 1.0);
      e.kind = K::Down, e.x = x(random), e.y = y(random);
      add(e);
      for (double m = t + 0.05; m < end; m += 0.05) add({m, K::Move, x(random), y(random)});
      add({end, K::Up, x(random), y(random)});
    } else if (roll < 0.65) {  // a touch, sometimes with a second finger
      const int finger = unit(random) < 0.8 ? 1 : 2;
      const double end = t + hold(random);
      e.kind = K::TouchDown, e.finger = finger, e.x = x(random), e.y = y(random);
      add(e);
      add({(t + end) / 2, K::TouchMove, x(random), y(random), finger});
      add({end, K::TouchUp, x(random), y(random), finger});
    } else if (roll < 0.9) {
      e.kind = K::Key;
      e.key = Input::KeyFromName(keys[static_cast<size_t>(unit(random) * std::size(keys)) % std::size(keys)]);
      add(e);
    } else if (roll < 0.96) {  // the window loses focus for a while
      add({t, K::Focus, 0, 0, 0, KeyCode::None, false});
      add({t + hold(random), K::Focus, 0, 0, 0, KeyCode::None, true});
    } else {
      add({t, K::Pause, 0, 0, 0, KeyCode::None, true});
      add({t + hold(random), K::Pause, 0, 0, 0, KeyCode::None, false});
    }
  }
  return hands;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every transform under `t` holds finite numbers; the first that does not, else empty.
std::string FirstNotFinite(Transform* t) {
  const Quaternion q = t->localRotation();
  if (!Finite(t->localPosition()) || !Finite(t->localScale()) || !std::isfinite(q.x + q.y + q.z + q.w)) return t->gameObject()->name();
  for (int i = 0; i < t->childCount(); ++i) {
    if (std::string bad = FirstNotFinite(t->GetChild(i)); !bad.empty()) return bad;
  }
  return {};
}

class CarelessHands : public TempFolderTest {
 protected:
  void SetUp() override {
    // The event log and the remote configuration go beside the save, not into the folder the
    // test runs in.
    Application::SetPersistentDataPath(dir.c_str());
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
  }
  void TearDown() override {
    FrameDriver::SetInputSource(nullptr);
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(".");
  }
};
}  // namespace

TEST_F(CarelessHands, NoPressOnAnyScreenBreaksTheGamesInvariants) {
  std::mt19937 random(1225);
  const double total = ChaosSeconds();
  double played = 0.0;
  int runs = 0;
  while (played < total && runs < 50) {
    ++runs;
    Hands hands = RandomHands(random, total - played);
    int lastCoins = -1;
    GameStates lastState = GameStates::Wait;
    std::vector<Rect> buttons;  // the pressable buttons of the frame before
    size_t nextPress = 0, nextKey = 0;
    std::string broken;
    FrameDriver::SetInputSource([&] {
      if (!broken.empty()) return;
      const double now = Time::unscaledTime;
      const std::string when = "run " + std::to_string(runs) + " at " + std::to_string(now) + " s: ";
      // Presses and keys that reached the game since the frame before.
      const InputEvent* press = nullptr;
      bool key = false;
      while (nextPress < hands.presses.size() && hands.presses[nextPress].time <= now) press = &hands.presses[nextPress++];
      while (nextKey < hands.keys.size() && hands.keys[nextKey] <= now) key = true, ++nextKey;

      const int coins = LevelData::playerCoinCount;
      if (coins < 0) broken = when + std::to_string(coins) + " coins";
      // A claim pays 50 or 150, a chest 10 to 899, the wardrobe's video 600; a purchase costs 600.
      const int delta = lastCoins < 0 ? 0 : coins - lastCoins;
      if (delta != 0 && delta != -LevelData::UnlockCoinCount && !(delta >= 10 && delta <= 899)) {
        broken = when + "coins changed by " + std::to_string(delta);
      }
      lastCoins = coins;

      GameManager* game = GameManager::Instance();
      const GameStates state = game ? game->gameStates : GameStates::Wait;
      if (static_cast<int>(state) < 0 || static_cast<int>(state) > static_cast<int>(GameStates::Ad)) {
        broken = when + "game state " + std::to_string(static_cast<int>(state));
      }
      // The run starts as Play becomes Wait: never by a press on a button, unless a key (which
      // starts runs too) came at the same time.
      if (lastState == GameStates::Play && state == GameStates::Wait && press && !key) {
        for (const Rect& r : buttons) {
          if (press->x >= r.x && press->x <= r.x + r.width && press->y >= r.y && press->y <= r.y + r.height) {
            broken = when + "a press on a button at " + std::to_string(press->x) + ", " + std::to_string(press->y) + " started the run";
          }
        }
      }
      lastState = state;

      int levelScenes = 0;
      for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        // A level scene still loading stands beside the one it replaces until it is ready.
        levelScenes += scene->buildIndex() == 1 && scene->isLoaded();
        for (GameObject* root : scene->GetRootGameObjects()) {
          if (std::string bad = FirstNotFinite(root->transform()); !bad.empty()) broken = when + bad + " holds a number that is not finite";
        }
      }
      if (levelScenes > 1) broken = when + std::to_string(levelScenes) + " level scenes loaded";

      buttons.clear();
      for (Button* b : Engine::Current().FindObjectsOfType<Button>()) {
        if (b->interactable && b->gameObject()->activeInHierarchy()) buttons.push_back(b->GetComponent<RectTransform>()->screenRect());
      }
    });
    AppOptions options;
    options.headless = true;
    options.frames = static_cast<int>((total - played) * 60.0) + 1;
    double ran = 0.0;
    {
      Engine engine;
      ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
      HeadlessApplication(options).Run(engine, std::move(hands.script));
      ran = Time::unscaledTime;
    }
    FrameDriver::SetInputSource(nullptr);
    ASSERT_TRUE(broken.empty()) << broken;
    played += std::max(ran, 1.0);
  }
  EXPECT_GE(played, total);
  EXPECT_GE(LevelData::uILevelIndex, 1);
  std::printf("figures: %.0f s of random hands over %d runs of the game, level %d reached, %d coins\n", played, runs, LevelData::uILevelIndex,
              LevelData::playerCoinCount);
}
