// The result panels in the real main scene, headless, pressed through the pointer as a player
// would: what each claim pays and when the next level follows, the failure panel's skip and
// retry, the skin progress bar with the reveal it opens when full, and the rewarded video's part
// in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "TempStore.h"
#include "content/MainScene.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessApplication.h"
#include "platform/app/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runner/Player.h"
#include "services/AdManager.h"
#include "course/KeyCollect.h"
#include "services/Reward.h"
#include "ui/FlyingKey.h"
#include "ui/InGameNotificationManager.h"
#include "ui/KeyManager.h"
#include "ui/SkinManager.h"
#include "ui/StageFraming.h"
#include "ui/UIManager.h"

namespace {
// Tests hand over a list of steps, PlaySteps or PlayWhen turns it into one function per frame, and
// Play runs that function as the game's input source. Steps therefore act between the game's own
// frames, in the same process, and can read its objects directly. A test may call Play more than
// once: each call loads the scene anew, while the store keeps what the earlier run committed.
class ResultPanelsTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Input::Reset();
    RunReport::Reset();
    MainScene::Register();
    DeclineRating();
  }
  // The chosen layout is static and would carry over into the next test. The input source is
  // cleared here as well because an ASSERT that fails inside Play returns before Play clears it.
  void TearDown() override {
    MainScene::chosenLayout = -1;
    FrameDriver::SetInputSource(nullptr);
    TempStore::TearDown();
  }
  // A store as a new player's, for the next case of a table.
  void FreshStore() {
    // The store is closed before its files go. The two suffixes are SQLite's side files; a log
    // left behind could bring old values back into the new store. Removing a file that isn't there
    // is no error.
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    DeclineRating();
  }
  // From the fourth win on, the rating dialog would open over the panels these tests press.
  static void DeclineRating() { PlayerPrefs::SetInt(RatingDialog::kRejectedKey, 1); }

  // Plays the game headless. Once the first level is ready, `step` runs every frame with the
  // seconds since then (unscaled) and returns false to end the game.
  void Play(const std::function<bool(double)>& step, float seconds) {
    // Set once and then kept, so now_ goes on counting from the first level even when later levels
    // load.
    std::optional<double> readyAt;
    FrameDriver::SetInputSource([&] {
      // The release comes before the step, so a tap made in one frame is held through that frame
      // and let go in the next. It also frees the finger before the step can tap again.
      if (fingerDown_) {
        Input::PointerUp(tapX_, tapY_);
        fingerDown_ = false;
      }
      if (!readyAt && LevelReady()) readyAt = Time::unscaledTime;
      if (readyAt) now_ = Time::unscaledTime - *readyAt;
      if (readyAt && !step(now_)) Application::Quit();
    });
    AppOptions options;
    options.headless = true;
    // A limit, not a target: 40 s gives 2400 frames, and the time before the first level is ready
    // counts towards it. Most runs are meant to end sooner, when the step returns false.
    options.frames = static_cast<int>(seconds * 60.0f);
    Engine engine;
    // The scene has to be loaded before the two settings below, since the video object they are
    // written to is found in it.
    ASSERT_NE(SceneManager::LoadScene(MainScene::kBuildIndex), nullptr);
    // As the settings would have it, before the video SDK starts loading.
    Video().noFill = noFill;
    Video().videoSeconds = videoSeconds;
    HeadlessApplication(options).Run(engine, std::nullopt);
    // The function refers to this call's local variables, so it must not stay installed after Play
    // returns.
    FrameDriver::SetInputSource(nullptr);
  }

  // Serves both as the start of the clock and as the sign that the next level has arrived: a
  // result set by EndRun makes it false until the game is back in Play with a runner.
  static bool LevelReady() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStates == GameStates::Play && gm->playerController;
  }
  // An empty name stands for no layout found, so a comparison of two names never touches a null.
  static std::string Layout() {
    const SavedLevelData* layout = LevelManager::Instance()->FindCurrentLevelData();
    return layout ? layout->name : "";
  }
  // Sets the result directly instead of running the course; what follows the result is then the
  // game's own doing.
  static void EndRun(GameStates result) { GameManager::Instance()->gameStates = result; }
  // The key is brought to the runner standing at the start, away from what the course would
  // do to a runner put in its middle.
  static void TakeKey() {
    FindObjectOfType<KeyCollect>()->transform()->SetPosition(GameManager::Instance()->playerController->transform()->position());
  }
  static GameObject* ChestButton(int chest) {
    return UIManager::Instance()->keyManager_UI3D->transform()->Find("ChestCanvas/ChestButton" + std::to_string(chest))->gameObject();
  }
  // The search takes in inactive objects too. A key that is hidden and a level with no key both
  // read as false.
  static bool KeyShown() { return FindObjectOfType<KeyCollect>(true) && FindObjectOfType<KeyCollect>(true)->gameObject()->activeInHierarchy(); }
  // Takes null as not shown, so a panel or button that isn't there fails the check instead of
  // crashing the test.
  static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
  // The buttons pop in by scale, so x tells how far one has come: 0 is not begun and 1 is full
  // size.
  static float Scale(GameObject* go) { return go->transform()->localScale().x; }
  static HouseAdVideo& Video() { return *FindObjectOfType<HouseAdVideo>(); }
  static HouseAdScreen& AdScreen() { return *FindObjectOfType<HouseAdScreen>(); }
  static bool RevealOpen() { return Shown(UIManager::Instance()->fromFillBarObj); }
  static GameObject* StageCamera() { return SkinManager::Instance()->mainScreenCam; }
  static std::string BarCaption() { return UIManager::Instance()->amountText->text; }
  static float BarFill() { return UIManager::Instance()->frontImage->fillAmount; }
  // Looks through the whole pool rather than at the newest toast, so another message shown in
  // between doesn't hide the one asked for.
  static bool ToastSays(const std::string& text) {
    for (GameObject* toast : InGameNotificationManager::instance->SingleNotis) {
      if (Shown(toast) && toast->GetComponentInChildren<Text>()->text == text) return true;
    }
    return false;
  }

  // A tap at the centre of the button under `root`: down now, up in the next frame. Like a
  // finger, it lands on whatever is on top there.
  void Tap(GameObject* root) {
    Button* button = root->GetComponentInChildren<Button>();
    // An ASSERT returns from Tap only: the failure is recorded, no press is sent, and the step
    // that called it carries on.
    ASSERT_NE(button, nullptr) << root->name();
    const Rect r = button->GetComponent<RectTransform>()->screenRect();
    // Kept in members because the release in the next frame must be at the same spot, even if the
    // button has moved or gone by then.
    tapX_ = r.x + r.width * 0.5f;
    tapY_ = r.y + r.height * 0.5f;
    Input::PointerDown(tapX_, tapY_);
    fingerDown_ = true;
  }

  // Each step runs once, in order, at the first frame its condition holds; steps run in
  // separate frames.
  struct When {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // Plays the steps from the first level ready; the game ends after the last one.
  void PlayWhen(std::vector<When> steps, float seconds) {
    // Index of the step being waited for. Only this one is tested in a frame, so a later step
    // whose condition already holds still waits its turn.
    size_t next = 0;
    Play([&](double) {
      if (next < steps.size() && steps[next].ready()) {
        steps[next++].act();
        // Stored after the step has acted, so inside a step now_ - lastStepAt_ is still the time
        // since the step before it. The reveal test measures the claim's wait that way.
        lastStepAt_ = now_;
      }
      // Turns false in the very frame of the last step, so the game gets no time to react to it.
      // What a step causes must be checked in a following step.
      return next < steps.size();
    }, seconds);
    // Without this a condition that never came true would let the test pass with its remaining
    // checks not run.
    EXPECT_EQ(next, steps.size()) << "the game ended before every step ran";
  }
  // A step's condition: `seconds` after the step before it.
  std::function<bool()> After(double seconds) {
    // Measures from the step before, unlike the times in PlaySteps, which count from the first
    // level. It is evaluated frame by frame, so it needs an earlier step in the same run.
    return [this, seconds] { return now_ - lastStepAt_ >= seconds; };
  }
  // The won level pops its panel in; the plain claim is tapped once it has.
  std::vector<When> WinAndClaim(const std::function<void()>& beforeClaim, GameObject* UIManager::*claim = &UIManager::moneyButton) {
    return {{LevelReady, [] { EndRun(GameStates::Success); }},
            {[claim] { return Shown(UIManager::Instance()->successPanel) && Scale(UIManager::Instance()->*claim) >= 1.0f; }, [this, beforeClaim, claim] {
               beforeClaim();
               Tap(UIManager::Instance()->*claim);
             }}};
  }
  // A step at a time since the first level was ready.
  struct Step {
    double at;
    std::function<void()> act;
    std::function<bool()> ready = nullptr;
  };
  // Turns each time into a condition for PlayWhen. The time is the earliest moment: a step held up
  // by its `ready` delays those after it, which then run one frame apart. Several steps may share
  // a time and be kept in order by their conditions alone.
  void PlaySteps(std::vector<Step> steps, float seconds = 40.0f) {
    std::vector<When> when;
    for (Step& step : steps) {
      // `at` and `ready` are copied into the condition, since the Step they come from is gone by
      // the time the game runs.
      when.push_back({[this, at = step.at, ready = step.ready] { return now_ >= at && (!ready || ready()); }, std::move(step.act)});
    }
    PlayWhen(std::move(when), seconds);
  }

  /// The house ads have nothing to show.
  bool noFill = false;
  /// Short videos keep the tests short [Units: s].
  float videoSeconds = 1.0f;
  bool fingerDown_ = false;
  float tapX_ = 0.0f, tapY_ = 0.0f;
  /// Seconds since the first level was ready, and when the last step ran [Units: s, unscaled].
  double now_ = 0.0;
  double lastStepAt_ = 0.0;
};

// The success panel shows 2 s after the result; the plain claim button has popped in 2.5 s later.
constexpr double kPlainReady = 4.6;
// The video claim can be pressed about a second after the panel shows, 1.5 s before the plain
// claim is used.
constexpr double kVideoReady = 3.1;
}  // namespace

// The claim is tapped at 4.6 s and its wait ends 3.5 s later, at 8.1 s. The panel is therefore
// looked at just before, at 8.0 s, and just after, at 8.2 s, and the next level only at 14.6 s,
// with time to load.
TEST_F(ResultPanelsTest, APlainClaimPaysFiftyAtOnceAndTheNextLevelFollowsItsWait) {
  std::string first;
  UIManager* ui = nullptr;
  PlaySteps({
      {0.0, [&] {
         // Fetched in the first step because the UIManager exists only once Play has loaded the
         // scene. It is kept outside the lambda for the steps that follow.
         ui = UIManager::Instance();
         first = Layout();
         EndRun(GameStates::Success);
       }},
      {2.05, [&] {
         EXPECT_TRUE(Shown(ui->successPanel));
         EXPECT_LT(Scale(ui->moneyButton), 1.0f) << "the plain claim pops in last";
       }},
      {kPlainReady, [&] { Tap(ui->moneyButton); }},
      {kPlainReady + 0.05, [&] {
         EXPECT_EQ(LevelData::playerCoinCount, 50);
         EXPECT_EQ(Committed("PlayerCoinCount"), "50") << "a credit is committed when it is paid";
       }},
      // Presses during the claim's wait pay nothing more.
      {kPlainReady + 1.0, [&] { Tap(ui->moneyButton); }},
      {kPlainReady + 1.5, [&] { Tap(ui->moneyButton_Ad); }},
      {kPlainReady + 3.4, [&] {
         // Still 50 after a second plain press and a video press: the first claim closes both ways
         // of claiming.
         EXPECT_EQ(LevelData::playerCoinCount, 50);
         EXPECT_FALSE(AdScreen().isOpen());
         EXPECT_TRUE(Shown(ui->successPanel)) << "the claim waits 3.5 s";
       }},
      {kPlainReady + 3.6, [&] { EXPECT_FALSE(Shown(ui->successPanel)); }},
      {kPlainReady + 10.0, [&] {
         ASSERT_TRUE(LevelReady());
         EXPECT_NE(Layout(), first);
         EXPECT_EQ(LevelData::uILevelIndex, 2);
         EXPECT_EQ(LevelData::playerCoinCount, 50);
       }},
  });
}

// The video lasts 1 s. It is asked for at 3.1 s, seen open at 3.6 s and closed at 4.6 s; the
// payment is read at 4.8 s and the end of the claim at 8.4 s.
TEST_F(ResultPanelsTest, AVideoClaimPaysOneHundredAndFiftyOnceWhenTheWatchedVideoCloses) {
  UIManager* ui = nullptr;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         EndRun(GameStates::Success);
       }},
      {kVideoReady, [&] { Tap(ui->moneyButton_Ad); }},
      {kVideoReady + 0.5, [&] {
         EXPECT_TRUE(AdScreen().isOpen());
         // Presses during the video land on it, not on the panel under it.
         Tap(ui->moneyButton);
       }},
      {kVideoReady + 1.5, [&] {
         // The video has run its full second by now, so what holds the payment back is that it
         // hasn't been closed.
         EXPECT_EQ(LevelData::playerCoinCount, 0) << "nothing is paid before the video closes";
         ASSERT_TRUE(Shown(AdScreen().closeButton.get()));
         // The SDK says twice that the reward was granted.
         AdManager::instance->OnVideoComplete(HouseAdVideo::kPlacement);
         Tap(AdScreen().closeButton.get());
       }},
      {kVideoReady + 1.7, [&] {
         // Paid once although the grant came twice. A second payment would make it 300, and the
         // plain claim pressed under the video would have added 50.
         EXPECT_EQ(LevelData::playerCoinCount, 150);
         EXPECT_EQ(Committed("PlayerCoinCount"), "150");
         // And the close comes twice.
         AdManager::instance->OnVideoDismiss();
       }},
      {kVideoReady + 5.3, [&] {
         EXPECT_EQ(LevelData::playerCoinCount, 150) << "a reward is paid once";
         EXPECT_FALSE(Shown(ui->successPanel)) << "the claim ends 3.5 s after the video";
         // Level 2 and not 3: the repeated close must not start a second claim's wait and move the
         // player on twice.
         EXPECT_EQ(LevelData::uILevelIndex, 2) << "one level on";
       }},
  });
}

TEST_F(ResultPanelsTest, AVideoClosedEarlyPaysNothingAndLeavesTheClaimFree) {
  UIManager* ui = nullptr;
  // Eight seconds, so the video is still running when it is skipped one second after the press.
  // With the usual 1 s it might count as watched.
  videoSeconds = 8.0f;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         EndRun(GameStates::Success);
       }},
      {kVideoReady, [&] { Tap(ui->moneyButton_Ad); }},
      {kVideoReady + 1.0, [&] { Tap(AdScreen().skipButton.get()); }},
      {kVideoReady + 1.3, [&] {
         EXPECT_FALSE(AdScreen().isOpen());
         EXPECT_EQ(LevelData::playerCoinCount, 0);
         // This flag is what would block a further claim, so it must be clear again for the plain
         // one below.
         EXPECT_FALSE(ui->moneyCollected);
         EXPECT_TRUE(Shown(ui->successPanel));
       }},
      {kPlainReady + 1.0, [&] { Tap(ui->moneyButton); }},
      {kPlainReady + 1.2, [&] { EXPECT_EQ(LevelData::playerCoinCount, 50) << "the plain claim still pays"; }},
  });
}

TEST_F(ResultPanelsTest, WithNoVideoToShowTheVideoClaimKeepsThePanelAndBothClaimsAndSaysTryAgain) {
  UIManager* ui = nullptr;
  noFill = true;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         EndRun(GameStates::Success);
       }},
      {kPlainReady, [&] { Tap(ui->moneyButton_Ad); }},
      {kPlainReady + 0.2, [&] {
         EXPECT_TRUE(ToastSays("TRY AGAIN"));
         EXPECT_TRUE(Shown(ui->successPanel)) << "the panel waits for another try";
         EXPECT_FALSE(AdScreen().isOpen());
         EXPECT_EQ(LevelData::playerCoinCount, 0);
         EXPECT_FALSE(ui->moneyCollected);
         // The win leaves a claim recorded in the store. A failed video must not remove it, or a
         // game closed at this point would lose the reward.
         EXPECT_EQ(Committed("PendingClaim"), "1") << "the claim is still owed";
         Tap(ui->moneyButton);
       }},
      {kPlainReady + 0.4, [&] {
         EXPECT_EQ(LevelData::playerCoinCount, 50) << "the plain claim still pays";
         // The text Committed gives for a key the store doesn't hold: the record goes when the
         // coins come, so the same win can't be paid again after a restart.
         EXPECT_EQ(Committed("PendingClaim"), "<missing>") << "paid with the coins";
       }},
      {kPlainReady + 8.0, [&] {
         EXPECT_TRUE(LevelReady());
         EXPECT_EQ(LevelData::uILevelIndex, 2);
       }},
  });
}

// The cases differ in the button pressed and in whether there is a video. Only a video watched to
// its end moves the level on; a retry keeps the level and the layout, and a skip without a video
// changes nothing.
TEST_F(ResultPanelsTest, TheFailurePanelSkipsByVideoOrRetriesTheSameLayout) {
  struct Case {
    const char* name;
    bool retry;
    bool noFill;
    int levelAfter;
    bool sameLayout;
  };
  for (const Case& c : {Case{"retry", true, false, 1, true}, Case{"skip after a watched video", false, false, 2, false},
                        Case{"skip with no video", false, true, 1, true}}) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so a level passed in one would otherwise be the starting level
    // of the next.
    FreshStore();
    noFill = c.noFill;
    std::string first;
    UIManager* ui = nullptr;
    PlaySteps({
        {0.0, [&] {
           ui = UIManager::Instance();
           first = Layout();
           EndRun(GameStates::Fail);
         }},
        // The skip is at full size 1 s after the panel shows; the retry starts 3 s after it.
        {3.02, [&] {
           // The panel shows at 2 s, so at 3.02 s its first second has just gone by: the skip is
           // complete and the retry hasn't begun.
           EXPECT_TRUE(Shown(ui->failPanel));
           EXPECT_FLOAT_EQ(Scale(ui->skipButton), 1.0f);
           EXPECT_FLOAT_EQ(Scale(ui->retryButton), 0.0f);
         }},
        {5.4, [&] { EXPECT_LT(Scale(ui->retryButton), 1.0f); }},
        {5.55, [&] {
           // The retry begins at 5.0 s, is still growing at 5.4 s and is complete here, so the tap
           // lands on a button of full size.
           EXPECT_FLOAT_EQ(Scale(ui->retryButton), 1.0f);
           Tap(c.retry ? ui->retryButton : ui->skipButton);
         }},
        {5.8, [&] {
           if (c.noFill) {
             EXPECT_TRUE(ToastSays("TRY AGAIN"));
           }
           // True only for the watched video: a retry asks for none, and with no fill there is
           // none to open.
           EXPECT_EQ(AdScreen().isOpen(), !c.retry && !c.noFill);
         }},
        {7.0, [&] {
           // This is 1.45 s after the press, so the 1 s video is over and its close button counts
           // as watched.
           if (AdScreen().isOpen()) Tap(AdScreen().closeButton.get());
         }},
        {16.0, [&] {
           EXPECT_EQ(LevelData::uILevelIndex, c.levelAfter);
           // Read from the store as well as from memory, so a retry is shown to leave the stored
           // level alone and a skip to save the new one.
           EXPECT_EQ(Committed("UILevelIndex"), std::to_string(c.levelAfter));
           if (c.noFill) {
             EXPECT_TRUE(Shown(ui->failPanel)) << "without a video the panel stays";
           } else {
             ASSERT_TRUE(LevelReady());
             // Compares two answers: whether the layout is the same, and whether it should be. A
             // retry must match the first name and a skip must not.
             EXPECT_EQ(Layout() == first, c.sameLayout);
           }
         }},
    });
  }
}

// The first layout with a key.
constexpr int kKeyLayout = 2;

TEST_F(ResultPanelsTest, AKeyTakenInAFailedLevelIsNotShownInItsRetry) {
  MainScene::chosenLayout = kKeyLayout;
  UIManager* ui = nullptr;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         // Makes sure the layout really has a key before it is taken; otherwise the hidden key in
         // the retry would prove nothing.
         ASSERT_TRUE(KeyShown());
         TakeKey();
       }},
      {0.2, [&] {
         EXPECT_TRUE(LevelData::GetKeyState());
         EXPECT_EQ(ui->keys[0]->sprite, ui->key_Active);
         EXPECT_TRUE(Shown(FindObjectOfType<FlyingKey>()->key->gameObject())) << "the key flies to its icon";
         EndRun(GameStates::Fail);
       }},
      {1.0, [&] { EXPECT_FALSE(Shown(FindObjectOfType<FlyingKey>()->key->gameObject())) << "and lands"; }},
      {5.6, [&] { Tap(ui->retryButton); }},
      {12.0, [&] {
         ASSERT_TRUE(LevelReady());
         EXPECT_FALSE(KeyShown());
         // The count from the failed try is kept, so the key must stay hidden in the retry or it
         // could be collected over and over.
         EXPECT_EQ(LevelData::totalCollectedKeyCount, 1) << "the retry counts no second key";
         // The win is set at about 12.0 s and its claim tapped at 16.7 s, just past the 4.6 s the
         // plain button needs.
         EndRun(GameStates::Success);
       }},
      // Passed: the next level with a key shows it again.
      {16.7, [&] { Tap(ui->moneyButton); }},
      {25.0, [&] {
         ASSERT_TRUE(LevelReady());
         EXPECT_TRUE(KeyShown());
       }},
  });
}

// Two runs on one store. The first takes the second key and stops; the second must find that
// count, pass a level whose key is already gone, and take the third key in the level after it. The
// long limit is there because the leave button waits in real time, while headless frames may go by
// much faster.
TEST_F(ResultPanelsTest, TheThirdKeyOpensTheChestRoomAfterItsLevelIsWonAndTheCountOutlivesARestart) {
  MainScene::chosenLayout = kKeyLayout;
  PlayerPrefs::SetInt("TotalCollectedKeyCount", 1);
  // Saved at once, so the run starts from a stored count of one.
  ASSERT_TRUE(PlayerPrefs::Save());
  // The second key, then the game is killed: no quit saves it.
  PlaySteps({
      {0.0, [&] { TakeKey(); }},
      {0.2, [&] { EXPECT_EQ(Committed("TotalCollectedKeyCount"), "2") << "a key is committed when it is taken"; }},
  });
  KeyManager* room = nullptr;
  UIManager* ui = nullptr;
  // That level's key is taken: it is passed first, and the next one brings the third key.
  const double t = 13.0;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         room = KeyManager::Instance;
         // The first run ended without saving on quit, so this 2 comes from the commit made when
         // the key was taken.
         EXPECT_EQ(ui->collectedKeyCount, 2);
         EXPECT_EQ(ui->keys[1]->sprite, ui->key_Active);
         EXPECT_EQ(ui->keys[2]->sprite, ui->key_Inactive);
         EXPECT_FALSE(KeyShown());
         EndRun(GameStates::Success);
       }},
      {kPlainReady, [&] { Tap(ui->moneyButton); }},
      {t, [&] {
         ASSERT_TRUE(LevelReady());
         TakeKey();
       }},
      {t + 0.2, [&] {
         // The third key alone must not open the room in the middle of a run; winning the level
         // does.
         EXPECT_FALSE(Shown(ui->keyManager_UI3D)) << "the room waits for the level to be won";
         EndRun(GameStates::Success);
       }},
      {t + 2.1, [&] { EXPECT_FALSE(Shown(ui->keyManager_UI3D)); }},
      {t + 2.3, [&] {
         EXPECT_TRUE(Shown(ui->keyManager_UI3D));
         EXPECT_TRUE(room->canClick);
         // Opening the room takes the three keys out of the count and stores that, so they can't
         // open a second room.
         EXPECT_EQ(Committed("TotalCollectedKeyCount"), "0");
         EXPECT_FALSE(Shown(ui->successPanel)) << "out of the stage's way while the room is open";
       }},
      // Three chests pressed as a player would, then out without more keys.
      {t + 2.6, [&] { Tap(ChestButton(4)); }},
      {t + 2.8, [&] { Tap(ChestButton(0)); }},
      {t + 3.0, [&] { Tap(ChestButton(8)); }},
      {t + 3.2, [&] {
         EXPECT_EQ(room->sira, 3);
         // The plain claim of the level before gave 50, so the three chests must add at least 130
         // for the sum of 180. The claim of this level is still open under the room.
         EXPECT_GE(LevelData::playerCoinCount, 50 + 50 + 10 + 70);
       }},
      // The leave button waits 3 s of the wall clock.
      {t + 3.3, [&] { Tap(room->NoThanksButton); }, [&] { return Shown(room->NoThanksButton); }},
      // The room closes, and the claim under it is there again.
      {t + 3.3, [&] { EXPECT_TRUE(Shown(ui->successPanel)); }, [&] { return !Shown(ui->keyManager_UI3D); }},
      {t + 3.3, [&] { Tap(ui->moneyButton); }},
      {t + 3.3, [&] { EXPECT_EQ(LevelData::uILevelIndex, 3); }, [&] { return LevelReady(); }},
  }, 600.0f);
}

TEST_F(ResultPanelsTest, FourWinsAtAQuarterFillTheBarAndTheFourthClaimOpensTheRevealWithAnEmptyBar) {
  // Runs in the first ready frame, before a win can use the values. A share of 0.25 fills the bar
  // in four wins, and a fill of 0.5 s is over well before the plain claim can be tapped.
  std::vector<When> steps = {{[] { return true; }, [] {
                                UIManager::Instance()->levelFillAmount = 0.25f;
                                UIManager::Instance()->animTime = 0.5f;
                              }}};
  // The stored values are compared as text, so a full bar is "1" and not "1.0".
  const char* const committed[] = {"0.25", "0.5", "0.75", "1"};
  for (int win = 1; win <= 4; ++win) {
    const std::string percent = std::to_string(25 * win);
    const std::string stored = committed[win - 1];
    // Each win's first step waits for LevelReady, which only holds once the claim before it has
    // ended and the next level is there. So the four pairs can simply be queued one after another.
    for (When& step : WinAndClaim([this, win, percent, stored] {
           SCOPED_TRACE("win " + std::to_string(win));
           EXPECT_EQ(BarCaption(), "%" + percent + " OPEN");
           EXPECT_FLOAT_EQ(BarFill(), 0.25f * static_cast<float>(win));
           EXPECT_EQ(Committed("FillBarAmount"), stored) << "the share is committed as it is added";
           // Holds on the fourth win too: the bar is full by then, but the reveal opens only after
           // the claim.
           EXPECT_FALSE(RevealOpen());
         })) {
      steps.push_back(std::move(step));
    }
  }
  steps.push_back({RevealOpen, [this] {
                     UIManager* ui = UIManager::Instance();
                     // The step before this one was the fourth claim's tap, so this is the time
                     // from that tap to the reveal.
                     EXPECT_GE(now_ - lastStepAt_, UIManager::kClaimSeconds) << "the reveal follows the claim's wait";
                     EXPECT_FALSE(Shown(ui->successPanel));
                     EXPECT_TRUE(Shown(StageCamera()));
                     EXPECT_FALSE(Shown(ui->inventory)) << "the HUD group hides under the reveal";
                     const int offered = ui->fillbarSkinIndex;
                     ASSERT_GT(offered, 0) << "a locked skin; a fresh player owns only the first";
                     // Exactly one model may be visible, the one at the offered index.
                     for (size_t i = 0; i < ui->SkinsArr.size(); ++i) EXPECT_EQ(Shown(ui->SkinsArr[i]), static_cast<int>(i) == offered) << i;
                     EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(offered)], 0);
                     // Emptied when the reveal opens and not when it is answered, so closing the
                     // game here doesn't bring the same reveal back.
                     EXPECT_EQ(LevelData::fillBarAmount, 0.0f);
                     EXPECT_EQ(Committed("FillBarAmount"), "0") << "the bar is empty whatever the answer";
                     // Started at level 1 and won four times.
                     EXPECT_EQ(LevelData::uILevelIndex, 5) << "four levels on, the next still to load";
                   }});
  // Given a moment after the reveal opens, then checked by distance: the camera has to be near the
  // stage it shows.
  steps.push_back({After(0.1), [] {
                     const Vector3 lens = StageCamera()->transform()->position();
                     const Vector3 stage = UIManager::Instance()->skinManager_UI3D->transform()->position();
                     EXPECT_LT(Vector3(lens - stage).magnitude(), 20.0f) << "the stage camera frames the skin";
                   }});
  PlayWhen(std::move(steps), 90.0f);
}

TEST_F(ResultPanelsTest, ANearlyFullBarStopsAtFullAndAClaimEndingMidFillFinishesTheFillBeforeTheReveal) {
  UIManager* ui = nullptr;
  float atClaimEnd = 0.0f;
  PlaySteps({
      {0.0, [&] {
         ui = UIManager::Instance();
         ui->levelFillAmount = 0.25f;
         // Long enough that the claim ends while the first fill still runs.
         ui->animTime = 6.0f;
         // With a quarter added this would be 1.15, so the sum has to be cut to a full bar.
         LevelData::fillBarAmount = 0.9f;
         EndRun(GameStates::Success);
       }},
      {0.2, [&] {
         EXPECT_EQ(Committed("FillBarAmount"), "1") << "the share is committed with the win: a game killed before the panel keeps it";
       }},
      {2.05, [&] {
         // The stored amount is already full while the bar on screen still starts from the old
         // one; the animation only catches up with what is saved.
         EXPECT_EQ(BarCaption(), "%90 OPEN") << "the bar pops in at the amount before this level";
         EXPECT_EQ(LevelData::fillBarAmount, 1.0f) << "0.9 and a quarter is a full bar, no more";
         EXPECT_EQ(Committed("FillBarAmount"), "1");
       }},
      {kPlainReady, [&] { Tap(ui->moneyButton); }},
      {kPlainReady + UIManager::kClaimSeconds + 0.1, [&] {
         // Remembered so the next step can tell whether the bar jumped back when the second fill
         // began.
         atClaimEnd = BarFill();
         EXPECT_GT(atClaimEnd, 0.9f);
         EXPECT_LT(atClaimEnd, 1.0f) << "the first fill is still under way";
         EXPECT_TRUE(Shown(ui->successPanel)) << "the panel stays until the reveal replaces it";
         EXPECT_FALSE(RevealOpen());
       }},
      {kPlainReady + UIManager::kClaimSeconds + 0.5, [&] {
         EXPECT_GE(BarFill(), atClaimEnd) << "the second fill starts where the first was";
         EXPECT_LT(BarFill(), 1.0f);
       }},
      // The first fill would have reached the top and ended by now.
      {kPlainReady + UIManager::kClaimSeconds + 2.0, [&] {
         EXPECT_LT(BarFill(), 1.0f);
         EXPECT_FALSE(RevealOpen());
       }},
      {kPlainReady + UIManager::kClaimSeconds + 6.2, [&] {
         // The second fill starts as the claim ends and takes the 6 s set above, so the reveal is
         // due at 6.0 s after that and checked at 6.2 s.
         EXPECT_TRUE(RevealOpen());
         EXPECT_EQ(BarCaption(), "%100 OPEN");
         EXPECT_FALSE(Shown(ui->successPanel));
       }},
  });
}

// Each case wins a level with a full bar, claims, answers the reveal in its own way and must end
// in the same place: level 2, 50 coins and the wardrobe's stage restored. Only the offered skin
// and the bar differ.
TEST_F(ResultPanelsTest, TheRevealKeepsTheSkinOnlyAfterAWatchedVideoAndEitherWayTheNextLevelLoads) {
  enum class Answer { Keep, KeepInTestMode, Lose, KeepWithoutVideoThenLose, NoneLeftToOffer };
  struct Case {
    const char* name;
    Answer answer;
  };
  for (const Case& c : {Case{"lose", Answer::Lose}, Case{"keep after a watched video", Answer::Keep},
                        Case{"keep with the test switch on, without a video", Answer::KeepInTestMode},
                        Case{"keep with no video, then lose", Answer::KeepWithoutVideoThenLose},
                        Case{"every skin already unlocked", Answer::NoneLeftToOffer}}) {
    SCOPED_TRACE(c.name);
    FreshStore();
    noFill = c.answer == Answer::KeepWithoutVideoThenLose;
    UIManager* ui = nullptr;
    // Stays -1 when no reveal opens, which the last step uses to choose its checks.
    int offered = -1;
    std::vector<When> steps = {{[] { return true; }, [&] {
                                  ui = UIManager::Instance();
                                  // Long enough for a second claim press during the last fill.
                                  ui->animTime = 3.0f;
                                  LevelData::fillBarAmount = 1.0f;
                                  // In place: the wardrobe's skin page holds the same states.
                                  if (c.answer == Answer::NoneLeftToOffer) std::fill(LevelData::skinStates.begin(), LevelData::skinStates.end(), 1);
                                }}};
    // With no video to show, the video claim is tried first on purpose, so the failed attempt
    // comes before the plain claim. The other cases take the plain claim directly.
    for (When& step : WinAndClaim([] {}, noFill ? &UIManager::moneyButton_Ad : &UIManager::moneyButton)) steps.push_back(std::move(step));
    if (noFill) {
      // The video claim found no video: the panel stays, and the plain claim is taken.
      steps.push_back({[&] { return Scale(ui->moneyButton) >= 1.0f; }, [&] {
                         EXPECT_TRUE(ToastSays("TRY AGAIN"));
                         EXPECT_FALSE(RevealOpen());
                         Tap(ui->moneyButton);
                       }});
      // One payment of 50, so the failed video claim gave nothing and didn't block this one.
      steps.push_back({After(0.3), [&] { EXPECT_EQ(LevelData::playerCoinCount, 50); }});
    }
    if (c.answer == Answer::NoneLeftToOffer) {
      // Long enough for a reveal to have appeared if one were coming: the claim's wait and the 3 s
      // fill, with half a second over.
      steps.push_back({After(UIManager::kClaimSeconds + 3.5), [&] {
                         EXPECT_FALSE(RevealOpen());
                         EXPECT_FALSE(Shown(ui->successPanel)) << "the claim ends as with a bar not yet full";
                       }});
    } else {
      steps.push_back({RevealOpen, [&] {
                         offered = ui->fillbarSkinIndex;
                         // Switched on only now, so the claim before it ran as in the other cases
                         // and just the answer to the reveal is rewarded without a video.
                         if (c.answer == Answer::KeepInTestMode) AdManager::instance->isTest = true;
                         Tap(ui->fromFillBarObj->transform()->Find(c.answer == Answer::Lose ? "LoseButton" : "KeepButton")->gameObject());
                       }});
      if (c.answer == Answer::Keep) {
        // The video lasts 1 s, so after 1.5 s it can be closed as watched.
        steps.push_back({After(1.5), [&] {
                           EXPECT_EQ(Reward::type, AdType::FillBarKeep);
                           ASSERT_TRUE(Shown(AdScreen().closeButton.get()));
                           EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(offered)], 0) << "nothing is kept before the video closes";
                           Tap(AdScreen().closeButton.get());
                         }});
      }
      if (c.answer == Answer::KeepInTestMode) {
        steps.push_back({After(0.1), [&] {
                           EXPECT_FALSE(AdScreen().isOpen());
                           EXPECT_FALSE(RevealOpen()) << "kept at once";
                         }});
      }
      if (c.answer == Answer::KeepWithoutVideoThenLose) {
        steps.push_back({After(0.2), [&] {
                           EXPECT_TRUE(ToastSays("TRY AGAIN"));
                           EXPECT_TRUE(RevealOpen()) << "the reveal stays for another try or a lose";
                           // Losing must still work after a failed keep, otherwise the player
                           // would be stuck in the reveal.
                           Tap(ui->fromFillBarObj->transform()->Find("LoseButton")->gameObject());
                         }});
      }
    }
    // Shared by the five cases. The result set by the win keeps LevelReady false through the claim
    // and the reveal, so this waits for the next level to load.
    steps.push_back({LevelReady, [&] {
                       EXPECT_EQ(LevelData::uILevelIndex, 2);
                       EXPECT_EQ(LevelData::playerCoinCount, 50);
                       EXPECT_FALSE(Shown(ui->SkinCanvas));
                       EXPECT_FALSE(Shown(StageCamera()));
                       EXPECT_NE(StageCamera()->GetComponent<StageFraming>()->above, ui->revealBandAbove) << "the wardrobe frames its stage again";
                       EXPECT_FALSE(ui->moneyCollected);
                       if (offered >= 0) {
                         const bool kept = c.answer == Answer::Keep || c.answer == Answer::KeepInTestMode;
                         // Only the two kept cases own the skin. The keep that found no video ends
                         // like a lose and leaves it locked.
                         EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(offered)], kept ? 1 : 0);
                         EXPECT_EQ(LevelData::selectedSkinIndex, 0) << "a kept skin is not put on";
                         EXPECT_EQ(Committed("FillBarAmount"), "0");
                       } else {
                         EXPECT_EQ(LevelData::fillBarAmount, 1.0f) << "the full bar waits for a skin";
                       }
                     }});
    PlayWhen(std::move(steps), 40.0f);
  }
}
