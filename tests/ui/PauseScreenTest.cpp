// The pause screen over the house ads' rig: Esc or the controller's start pauses game time and
// a second press resumes; its buttons answer while the game stands still; losing the focus
// pauses unless the game runs in the background; during a house-ad video Esc is the video's.
#include "ui/PauseScreen.h"

#include <gtest/gtest.h>

#include "content/HudCanvas.h"
#include "content/PauseCanvas.h"
#include "persistence/LevelData.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/AdRig.h"
#include "ui/UIManager.h"

namespace {
// Counts the frames in which the game itself ran.
struct Ticker : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

struct PauseRig : AdRig {
  PauseScreen* pause = nullptr;
  Ticker* ticker = nullptr;
  PauseRig() {
    Time::Reset();
    PrefabScope scope;
    HudCanvas::Build();  // the sound switch is the HUD's
    pause = PauseCanvas::Build(screen);
    ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
  }
  ~PauseRig() { Application::runInBackground = false; }
  void Press(KeyCode key) {
    Key(key);
    Frames(1);
  }
  Vector2 ButtonCentre(const char* name) const {
    return pause->panel->transform()->Find(name)->gameObject()->GetComponent<RectTransform>()->screenRect().center();
  }
  // Game time and the game's frames stand still over a second of frames.
  ::testing::AssertionResult StandsStill() {
    const double time = Time::time;
    const int updates = ticker->updates;
    Frames(60);
    if (Time::time != time || ticker->updates != updates) return ::testing::AssertionFailure() << "the game ran on";
    return ::testing::AssertionSuccess();
  }
};
}  // namespace

TEST(PauseScreenTest, EscOrStartPausesGameTimeAndASecondPressResumes) {
  for (KeyCode key : {KeyCode::Escape, KeyCode::PadStart}) {
    SCOPED_TRACE(static_cast<int>(key));
    PauseRig rig;
    rig.Frames(3);
    GameObject* hint = UIManager::Instance()->tutorialPanel;
    ASSERT_TRUE(hint->activeSelf());
    rig.Press(key);
    ASSERT_TRUE(rig.pause->isOpen());
    EXPECT_TRUE(rig.engine.paused());
    EXPECT_FALSE(hint->activeSelf()) << "the pause buttons stand where the run's hint is";
    EXPECT_TRUE(rig.StandsStill());
    const double unscaled = Time::unscaledTime;
    rig.Frames(1);
    EXPECT_GT(Time::unscaledTime, unscaled) << "real time goes on";

    rig.Press(key);
    EXPECT_FALSE(rig.pause->isOpen());
    EXPECT_FALSE(rig.engine.paused());
    EXPECT_TRUE(hint->activeSelf());
    const double time = Time::time;
    const int updates = rig.ticker->updates;
    rig.Frames(10);
    EXPECT_GT(Time::time, time);
    EXPECT_EQ(rig.ticker->updates, updates + 10);
  }
}

TEST(PauseScreenTest, ItsButtonsAnswerWhileTheGameStandsStill) {
  PauseRig rig;
  rig.Press(KeyCode::Escape);
  ASSERT_TRUE(rig.pause->isOpen());
  const bool sound = LevelData::isSoundOpen;
  rig.Tap(rig.ButtonCentre(PauseCanvas::kSoundName));
  EXPECT_EQ(LevelData::isSoundOpen, !sound);
  EXPECT_EQ(rig.pause->soundCaption->text, sound ? "SOUND OFF" : "SOUND ON");
  rig.Tap(rig.ButtonCentre(PauseCanvas::kSoundName));
  EXPECT_EQ(LevelData::isSoundOpen, sound);
  EXPECT_TRUE(rig.pause->isOpen());
  EXPECT_EQ(rig.claimPresses, 0) << "the veil keeps presses from the game under it";

  rig.Tap(rig.ButtonCentre(PauseCanvas::kResumeName));
  EXPECT_FALSE(rig.pause->isOpen());
  EXPECT_FALSE(rig.engine.paused());

  // Quit asks first; no keeps the game, yes quits.
  rig.Press(KeyCode::Escape);
  Application::quitRequested = false;
  rig.Tap(rig.ButtonCentre(PauseCanvas::kQuitName));
  EXPECT_FALSE(Application::quitRequested);
  ASSERT_TRUE(rig.pause->quitQuestion->activeSelf());
  const std::string card = std::string("QuitQuestion/Card/");
  rig.Tap(rig.ButtonCentre((card + PauseCanvas::kQuitNoName).c_str()));
  EXPECT_FALSE(rig.pause->quitQuestion->activeSelf());
  EXPECT_TRUE(rig.pause->isOpen());
  rig.Tap(rig.ButtonCentre(PauseCanvas::kSoundName));
  EXPECT_EQ(LevelData::isSoundOpen, !sound) << "the question's veil is gone with it";
  rig.Tap(rig.ButtonCentre(PauseCanvas::kQuitName));
  rig.Tap(rig.ButtonCentre((card + PauseCanvas::kQuitYesName).c_str()));
  EXPECT_TRUE(Application::quitRequested);
  Application::quitRequested = false;
}

TEST(PauseScreenTest, LosingTheFocusPausesUntilItReturnsUnlessTheGameRunsInTheBackground) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background);
    PauseRig rig;
    Application::runInBackground = background;
    rig.engine.SendApplicationFocus(false);
    EXPECT_EQ(rig.pause->isOpen(), !background);
    EXPECT_EQ(rig.StandsStill(), !background);
    rig.engine.SendApplicationFocus(true);
    EXPECT_FALSE(rig.pause->isOpen());
    EXPECT_FALSE(rig.engine.paused());
  }
  // Paused by the player, the game stays paused when the focus comes back.
  PauseRig rig;
  rig.Press(KeyCode::Escape);
  rig.engine.SendApplicationFocus(false);
  rig.engine.SendApplicationFocus(true);
  EXPECT_TRUE(rig.pause->isOpen());
}

TEST(PauseScreenTest, EscDuringAHouseAdVideoClosesTheVideoAndDoesNotPause) {
  PauseRig rig;
  rig.ads->Init();
  rig.Seconds(AdRig::kLoad + 0.1f);
  rig.Ask();
  rig.Frames(2);
  ASSERT_TRUE(rig.screen->isOpen());
  rig.Press(KeyCode::Escape);
  rig.Frames(2);
  EXPECT_FALSE(rig.screen->isOpen()) << "Esc closes the video";
  EXPECT_EQ(rig.closedWithoutReward, 1);
  EXPECT_FALSE(rig.pause->isOpen());
  EXPECT_FALSE(rig.engine.paused());
}
