// The rating prompt: its dialog shows once the player has reached the level of
// RateboxAppearLevel, unless it was answered for good; "Later" keeps it away for
// RateboxLaterHourCount hours. Answers are pressed through the pointer, as a player would, and
// are stored and committed, so they hold in the next run.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempStore.h"
#include "content/RatingCanvas.h"
#include "persistence/DataModel.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/RateboxManager.h"

using TavoSDK::DataModel;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kHour = 3600.0;

class RatingPrompt : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    DataModel::defaults.clear();
    clock.Advance(1.8e9);
    Input::Reset();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    engine.reset();
    Input::Reset();
    DataModel::defaults.clear();
    TempStore::TearDown();
  }
  // The dialog and its manager as the main scene builds them, and their start-up.
  void Boot() {
    engine.reset();
    engine.emplace();
    dialog = RatingCanvas::Build();
    dialog->clock = &clock;
    GameObject* go = GameObject::Create("RateboxManager");
    go->AddComponent<RatingPromptSettings>();
    manager = go->AddComponent<RateboxManager>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    manager->Init();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine->RunFrame(kFrame);
    }
  }
  // A press and release at the centre of the dialog's widget of that name.
  void Tap(const std::string& name) {
    Transform* t = dialog->panel->transform()->Find("Card/" + name);
    ASSERT_NE(t, nullptr) << name;
    const Vector2 at = t->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    Input::BeginFrame();
    Input::PointerDown(at.x, at.y);
    engine->RunFrame(kFrame);
    Input::BeginFrame();
    Input::PointerUp(at.x, at.y);
    engine->RunFrame(kFrame);
  }
  // Asks for the dialog, as the success panel does; whether it opened.
  bool Asked() {
    manager->Show();
    Frames(1);
    return dialog->isOpen();
  }

  ManualClock clock;
  std::optional<Engine> engine;
  RatingDialog* dialog = nullptr;
  RateboxManager* manager = nullptr;
};
}  // namespace

TEST_F(RatingPrompt, ShowsOnceTheLevelAfterCurrentLevelReachesTheAppearLevel) {
  struct Case {
    std::optional<int> appearLevel;  ///< stored, or the default 5
    int currentLevel;
    bool shown;
  };
  const Case cases[] = {{std::nullopt, 0, false}, {std::nullopt, 3, false}, {std::nullopt, 4, true}, {std::nullopt, 9, true}, {2, 0, false}, {2, 1, true}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    DataModel::defaults.clear();
    if (c.appearLevel) DataModel::RateboxAppearLevel(*c.appearLevel);
    DataModel::CurrentLevel(c.currentLevel);
    Boot();
    EXPECT_EQ(Asked(), c.shown) << "appear level " << c.appearLevel.value_or(5) << ", CurrentLevel " << c.currentLevel;
  }
}

TEST_F(RatingPrompt, RatingOrRefusingIsForGoodAlsoInTheNextRun) {
  struct Case {
    const char* answer;
    const char* storedKey;
    const char* storedStars;
  };
  for (const Case& c : {Case{RatingCanvas::kRateName, RatingDialog::kRatedKey, "4"}, Case{RatingCanvas::kNeverName, RatingDialog::kRejectedKey, "<missing>"}}) {
    PlayerPrefs::DeleteAll();
    DataModel::defaults.clear();
    DataModel::CurrentLevel(4);
    Boot();
    ASSERT_TRUE(Asked());
    Tap(RatingCanvas::kRateName);
    EXPECT_TRUE(dialog->isOpen()) << "\"Rate\" takes no press before a star is lit";
    Tap(std::string(RatingCanvas::kStarName) + "4");
    EXPECT_EQ(dialog->chosenStars(), 4);
    EXPECT_EQ(dialog->stars[3]->color, dialog->starLit);
    EXPECT_EQ(dialog->stars[4]->color, dialog->starDim);
    Tap(c.answer);
    EXPECT_FALSE(dialog->isOpen()) << c.answer;
    EXPECT_EQ(Committed(c.storedKey), "1") << c.answer;
    EXPECT_EQ(Committed(RatingDialog::kStarsKey), c.storedStars) << c.answer << ": the rating given is recorded";
    EXPECT_FALSE(Asked()) << c.answer << ": never again";

    Relaunch();
    Boot();
    EXPECT_FALSE(Asked()) << c.answer << ": not in the next run either";
  }
}

TEST_F(RatingPrompt, LaterKeepsItAwayForTheStoredCoolDownAlsoInTheNextRun) {
  DataModel::CurrentLevel(4);
  DataModel::RateboxLaterHourCount(2);
  Boot();
  ASSERT_TRUE(Asked());
  Tap(RatingCanvas::kLaterName);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FALSE(Asked());
  Relaunch();
  Boot();
  clock.Advance(2 * kHour - 1.0);
  EXPECT_FALSE(Asked()) << "a second before the cool-down ends";
  clock.Advance(1.0);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(dialog->chosenStars(), 0) << "it opens with no star lit";
}

// A postponement chosen with the clock set ahead, or stored as any far date, lasts no longer than
// the cool-down from the next start: one line names the key and where the old value is kept.
TEST_F(RatingPrompt, APostponementFurtherAheadThanTheCoolDownIsBroughtBackAtTheNextStart) {
  DataModel::CurrentLevel(4);
  DataModel::RateboxLaterHourCount(2);
  for (const std::string& stored : {std::to_string(static_cast<long long>(1.8e9 + 365 * 24 * kHour)), std::string("9223372036854775807")}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetString(RatingDialog::kLaterUntilKey, stored);
    ASSERT_TRUE(PlayerPrefs::Save());
    LogCapture log;
    Boot();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Stored ") + RatingDialog::kLaterUntilKey + ": " + stored));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as RatingPromptLaterUntil.damaged"));
    EXPECT_FALSE(Asked());
    clock.Advance(2 * kHour);
    EXPECT_TRUE(Asked()) << "asked again once the cool-down from now has passed";
    Tap(RatingCanvas::kNeverName);
    PlayerPrefs::DeleteKey(RatingDialog::kRejectedKey);
  }
}
