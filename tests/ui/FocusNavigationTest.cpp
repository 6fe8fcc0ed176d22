// Every screen of the real main scene played without a pointer: once by the keyboard (Tab to
// the button, Return), once by a game controller (the d-pad towards it, A; B for the way back).
// On each screen every button can be reached, and the table's buttons do what they are for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "TempStore.h"
#include "content/MainScene.h"
#include "content/PauseCanvas.h"
#include "content/RatingCanvas.h"
#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "ui/KeyManager.h"
#include "ui/PauseScreen.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
enum class Hands { Keyboard, Controller };

constexpr float kFrame = 1.0f / 60.0f;

class FocusNavigationTest : public TempStore, public ::testing::WithParamInterface<Hands> {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Input::Reset();
    MainScene::Register();
  }
  void TearDown() override {
    Application::quitRequested = false;
    Input::Reset();
    TempStore::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine->RunFrame(kFrame);
    }
  }
  // Frames until `done`. The limit only catches a hang: it has passed once both that much game
  // time and that much real time have (the chest room's and the wardrobe's timers count real
  // time).
  ::testing::AssertionResult Until(const std::function<bool()>& done, const std::string& what, float seconds = 30.0f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < static_cast<int>(seconds / kFrame) || std::chrono::steady_clock::now() - start < std::chrono::duration<float>(seconds); ++i) {
      if (done()) return ::testing::AssertionSuccess();
      Frames(1);
    }
    return ::testing::AssertionFailure() << "waited " << seconds << " s for " << what;
  }
  void Key(KeyCode k) {
    Input::BeginFrame();
    Input::KeyDown(k);
    engine->RunFrame(kFrame);
    Input::KeyUp(k);
  }
  FocusNavigator* Navigator() const { return FindObjectOfType<FocusNavigator>(); }
  static Button* Focused() { return FindObjectOfType<FocusNavigator>()->focused(); }
  static std::string Name(const Button* b) { return b ? b->gameObject()->name() : "nothing"; }
  static Vector2 Centre(const Button* b) { return b->GetComponent<RectTransform>()->screenRect().center(); }
  static std::vector<Button*> Reachable() { return FocusNavigator::Reachable(); }

  // Brings the focus to `target` as these hands would: Tab after Tab, or the d-pad the way the
  // button lies; every move must get closer.
  ::testing::AssertionResult Reach(Button* target) {
    if (!target) return ::testing::AssertionFailure() << "no such button";
    const size_t limit = Reachable().size() + 2;
    for (size_t step = 0; step < limit * 2; ++step) {
      FocusNavigator* nav = Navigator();
      if (nav->ringShown() && Focused() == target) return ::testing::AssertionSuccess();
      if (!nav->ringShown() || GetParam() == Hands::Keyboard) {
        Key(GetParam() == Hands::Keyboard ? KeyCode::Tab : KeyCode::PadDown);
        if (GetParam() == Hands::Keyboard || !Navigator()->ringShown() || step == 0) continue;
      }
      const Vector2 from = Centre(Focused()), to = Centre(target);
      const float dx = to.x - from.x, dy = to.y - from.y;
      const KeyCode across = dx > 0 ? KeyCode::PadRight : KeyCode::PadLeft, upDown = dy > 0 ? KeyCode::PadUp : KeyCode::PadDown;
      Button* before = Focused();
      Key(std::abs(dx) > std::abs(dy) ? across : upDown);
      if (Focused() == before) Key(std::abs(dx) > std::abs(dy) ? upDown : across);
      if (Focused() == before) return ::testing::AssertionFailure() << "the d-pad cannot get from " << Name(before) << " to " << Name(target);
    }
    return ::testing::AssertionFailure() << "never reached " << Name(target) << ", focus on " << Name(Focused());
  }
  ::testing::AssertionResult Press(Button* target) {
    if (auto reached = Reach(target); !reached) return reached;
    Key(GetParam() == Hands::Keyboard ? KeyCode::Return : KeyCode::PadA);
    return ::testing::AssertionSuccess();
  }
  void Back() { Key(GetParam() == Hands::Keyboard ? KeyCode::Escape : KeyCode::PadB); }

  // Every button a pointer could press on this screen is reached by these hands.
  void ExpectEveryButtonReached(const std::string& screen) {
    SCOPED_TRACE(screen);
    const std::vector<Button*> buttons = Reachable();
    EXPECT_FALSE(buttons.empty());
    for (Button* b : buttons) EXPECT_TRUE(Reach(b));
  }

  static Button* ButtonUnder(GameObject* root, const std::string& path = "") {
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    return t ? t->gameObject()->GetComponentInChildren<Button>() : nullptr;
  }
  static UIManager& Ui() { return *UIManager::Instance(); }
  static GameManager& Game() { return *GameManager::Instance(); }
  static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
  static bool LevelReady() { return GameManager::Instance() && Game().gameStates == GameStates::Play && Game().playerController; }
  static HouseAdScreen& AdScreen() { return *FindObjectOfType<HouseAdScreen>(); }

  void Boot() {
    engine = std::make_unique<Engine>();
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    FindObjectOfType<HouseAdVideo>()->videoSeconds = 1.0f;
    ASSERT_TRUE(Until(LevelReady, "the first level"));
  }
  // The video shows; the controller's B or Esc leaves it early, paying nothing.
  void LeaveVideoEarly() {
    ASSERT_TRUE(Until([] { return AdScreen().isOpen(); }, "the house ad"));
    Back();
    EXPECT_TRUE(Until([] { return !AdScreen().isOpen(); }, "the house ad to close", 1.0f));
  }
  // The video plays to its end and its close button, pressed, pays.
  void WatchVideo() {
    ASSERT_TRUE(Until([] { return AdScreen().isOpen() && Shown(AdScreen().closeButton); }, "the house ad's end"));
    ExpectEveryButtonReached("house ad");
    EXPECT_TRUE(Press(ButtonUnder(AdScreen().closeButton)));
    EXPECT_FALSE(AdScreen().isOpen());
  }
  void Win() {
    ASSERT_TRUE(Until(LevelReady, "a level"));
    Game().gameStates = GameStates::Success;
  }
  static bool ClaimsUp() { return Ui().moneyButton->transform()->localScale().x >= 1.0f; }

  std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_P(FocusNavigationTest, EveryScreensButtonsAnswerKeysOrAControllerAlone) {
  Boot();
  // The HUD before the run: the gear opens the settings, whose switches flip, and the way back
  // folds them away.
  ExpectEveryButtonReached("HUD");
  ASSERT_TRUE(Press(ButtonUnder(Ui().animator_Settings->gameObject(), "Gear")));
  EXPECT_TRUE(Ui().isSettingsOpen);
  Frames(30);  // the panel unfolds
  ExpectEveryButtonReached("settings");
  const bool haptics = LevelData::isHapticOpen, sound = LevelData::isSoundOpen;
  EXPECT_TRUE(Press(ButtonUnder(Ui().hapticImageRef->transform()->parent()->gameObject())));
  EXPECT_EQ(LevelData::isHapticOpen, !haptics);
  EXPECT_TRUE(Press(ButtonUnder(Ui().soundImageRef->transform()->parent()->gameObject())));
  EXPECT_EQ(LevelData::isSoundOpen, !sound);
  const Sprite* analytics = Ui().analyticsImageRef->sprite;
  EXPECT_TRUE(Press(ButtonUnder(Ui().analyticsImageRef->transform()->parent()->gameObject())));
  EXPECT_NE(Ui().analyticsImageRef->sprite, analytics);
  Back();
  EXPECT_FALSE(Ui().isSettingsOpen);
  EXPECT_EQ(Game().gameStates, GameStates::Play) << "no key started the run";

  // The wardrobe: a tab, a purchase, the video claim left early, the way back.
  ASSERT_TRUE(Press(ButtonUnder(Ui().inventory)));
  SkinManager& wardrobe = *SkinManager::Instance();
  ASSERT_TRUE(Shown(wardrobe.SkinPanel));
  ExpectEveryButtonReached("wardrobe");
  EXPECT_TRUE(Press(ButtonUnder(wardrobe.TabButtons[1])));
  EXPECT_EQ(wardrobe.selectedTabIndex, 1);
  LevelData::playerCoinCount = LevelData::UnlockCoinCount;
  EXPECT_TRUE(Press(ButtonUnder(wardrobe.UnlockButton)));
  EXPECT_EQ(LevelData::playerCoinCount, 0);
  EXPECT_TRUE(Until([&] { return !wardrobe.isSearcing; }, "the search's end"));
  EXPECT_TRUE(Press(ButtonUnder(wardrobe.ClaimButton)));
  LeaveVideoEarly();
  EXPECT_EQ(LevelData::playerCoinCount, 0);
  Back();
  EXPECT_FALSE(Shown(wardrobe.SkinPanel));
  EXPECT_EQ(Game().gameStates, GameStates::Play);

  // The pause screen: its sound switch, Quit's question answered no and then yes, and resume.
  Key(GetParam() == Hands::Keyboard ? KeyCode::Escape : KeyCode::PadStart);
  PauseScreen& pause = *FindObjectOfType<PauseScreen>();
  ASSERT_TRUE(pause.isOpen());
  ExpectEveryButtonReached("pause");
  EXPECT_TRUE(Press(ButtonUnder(pause.panel, PauseCanvas::kSoundName)));
  EXPECT_EQ(LevelData::isSoundOpen, sound);
  EXPECT_TRUE(Press(ButtonUnder(pause.panel, PauseCanvas::kQuitName)));
  EXPECT_FALSE(Application::quitRequested) << "Quit asks first";
  ExpectEveryButtonReached("the question before quitting");
  Back();
  EXPECT_FALSE(Shown(pause.quitQuestion));
  EXPECT_TRUE(pause.isOpen());
  EXPECT_TRUE(Press(ButtonUnder(pause.panel, PauseCanvas::kQuitName)));
  EXPECT_TRUE(Press(ButtonUnder(pause.quitQuestion, std::string("Card/") + PauseCanvas::kQuitYesName)));
  EXPECT_TRUE(Application::quitRequested);
  Application::quitRequested = false;
  Back();  // the question goes, then the pause screen
  EXPECT_FALSE(Shown(pause.quitQuestion));
  Back();
  EXPECT_FALSE(pause.isOpen());
  EXPECT_FALSE(engine->paused());

  // A won level: the video claim, watched, pays 150; the rating dialog over the panel.
  Win();
  ASSERT_TRUE(Until([] { return Shown(Ui().successPanel) && ClaimsUp(); }, "the claims"));
  ExpectEveryButtonReached("success panel");
  const int coins = LevelData::playerCoinCount;
  EXPECT_TRUE(Press(ButtonUnder(Ui().moneyButton_Ad)));
  WatchVideo();
  EXPECT_TRUE(Until([coins] { return LevelData::playerCoinCount == coins + UIManager::kVideoClaimCoins; }, "the video claim's 150 coins"));

  // A lost one: the skip left early pays nothing; retry plays the level again.
  ASSERT_TRUE(Until(LevelReady, "the next level"));
  Game().gameStates = GameStates::Fail;
  ASSERT_TRUE(Until([] { return Shown(Ui().failPanel) && Ui().retryButton->transform()->localScale().x >= 1.0f; }, "the retry button"));
  ExpectEveryButtonReached("failure panel");
  const int level = LevelData::uILevelIndex;
  EXPECT_TRUE(Press(ButtonUnder(Ui().skipButton)));
  LeaveVideoEarly();
  EXPECT_TRUE(Press(ButtonUnder(Ui().retryButton)));
  ASSERT_TRUE(Until(LevelReady, "the level again"));
  EXPECT_EQ(LevelData::uILevelIndex, level);

  // The third key's chest room: a chest, then the way back once the keys are used up.
  Ui().SetCollectedKey(3);
  Win();
  ASSERT_TRUE(Until([] { return Shown(KeyManager::Instance->KeyPanel2D); }, "the chest room"));
  ExpectEveryButtonReached("chest room");
  const int before = LevelData::playerCoinCount;
  EXPECT_TRUE(Press(ButtonUnder(KeyManager::Instance->KeyPanel2D, "ChestCanvas/ChestButton4")));
  EXPECT_GT(LevelData::playerCoinCount, before);
  for (int chest : {0, 8}) EXPECT_TRUE(Press(ButtonUnder(KeyManager::Instance->KeyPanel2D, "ChestCanvas/ChestButton" + std::to_string(chest))));
  ASSERT_TRUE(Until([] { return Shown(KeyManager::Instance->NoThanksButton); }, "NO, THANKS"));
  Back();
  EXPECT_FALSE(Shown(KeyManager::Instance->KeyPanel2D));

  // The rating dialog over the panel: a star, then LATER by the way back.
  RatingDialog& rating = *FindObjectOfType<RatingDialog>();
  rating.Show();
  Frames(2);
  ASSERT_TRUE(rating.isOpen());
  EXPECT_TRUE(Press(ButtonUnder(rating.panel, std::string("Card/") + RatingCanvas::kStarName + "4")));
  ExpectEveryButtonReached("rating dialog, a star lit");
  Back();
  EXPECT_FALSE(rating.isOpen());
  EXPECT_TRUE(PlayerPrefs::HasKey(RatingDialog::kLaterUntilKey));

  // The plain claim with a full skin bar opens the reveal; "No thanks" is its way back.
  LevelData::fillBarAmount = 1.0f;
  ASSERT_TRUE(Until(ClaimsUp, "the claims under the chest room"));
  EXPECT_TRUE(Press(ButtonUnder(Ui().moneyButton)));
  ASSERT_TRUE(Until([] { return Shown(Ui().fromFillBarObj); }, "the skin reveal"));
  ExpectEveryButtonReached("skin reveal");
  Back();
  EXPECT_TRUE(Until([] { return !Shown(Ui().fromFillBarObj); }, "the reveal to close"));
  EXPECT_TRUE(Until(LevelReady, "the next level"));
}

INSTANTIATE_TEST_SUITE_P(Hands, FocusNavigationTest, ::testing::Values(Hands::Keyboard, Hands::Controller),
                         [](const ::testing::TestParamInfo<Hands>& info) { return info.param == Hands::Keyboard ? "Keyboard" : "Controller"; });
