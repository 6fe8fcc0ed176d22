// The game state machine on a real engine and store: start-up, results handled once, keys, and
// the progress record written whenever the process may be about to die.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "content/HudCanvas.h"
#include "content/ToastCanvas.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/InGameNotificationManager.h"
#include "ui/SingleNotification.h"
#include "ui/UIManager.h"
#include "TempFolder.h"

namespace {
// Drives one game manager frame by frame against a save database in a temporary folder. Tests set
// its state or send application events, then look at the progress record in memory and at what
// reached the store. The first frame runs start-up, which loads the record from the store, so
// values to be loaded go into the store before it and changes to the record come after it. The
// record and the input are static and outlive a test.
constexpr float kFrame = 1.0f / 60.0f;

class GameManagerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    // The store is opened before the first frame because start-up reads the record from it.
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    Input::Reset();
    // Start-up loads the progress record through the level manager.
    GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  // The store is closed before the fixture's members go, so the engine is torn down with no store
  // open and the database is no longer in use when its folder is removed.
  void TearDown() override {
    PlayerPrefs::Close();
  }
  // What the next launch would load: the committed store only.
  int StoredInt(const std::string& key, int fallback) {
    // The path is taken while the store is open, as it is needed to open the same file again.
    // Tests pass -1 as the fallback, so a key that was never written cannot pass for a real value.
    std::string path = PlayerPrefs::path();
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    return PlayerPrefs::GetInt(key, fallback);
  }

  // A member, so it exists before SetUp creates the first game object.
  Engine engine;
  GameManager* gm = nullptr;
};
}  // namespace

TEST_F(GameManagerTest, StartUpLoadsTheRecordAndShowsTheMenuOnTheNextFrame) {
  PlayerPrefs::SetInt("UILevelIndex", 7);
  PlayerPrefs::Save();
  EXPECT_EQ(gm->gameStates, GameStates::Wait);
  engine.RunFrame(kFrame);
  EXPECT_EQ(LevelData::uILevelIndex, 7);
  EXPECT_EQ(Application::targetFrameRate, 60);
  EXPECT_EQ(gm->GetCurrentPlatformAnimatorIndex(), 0);
  EXPECT_EQ(gm->gameStates, GameStates::Play) << "Start turns into Play within the first frame";
  EXPECT_EQ(GameManager::Instance(), gm);
}

TEST_F(GameManagerTest, ATapWithoutARunnerStartsNothing) {
  engine.RunFrame(kFrame);
  // The press comes between BeginFrame and RunFrame so that it belongs to the frame about to run.
  Input::BeginFrame();
  Input::PointerDown(540, 600);
  engine.RunFrame(kFrame);
  EXPECT_EQ(gm->gameStates, GameStates::Play);
}

TEST_F(GameManagerTest, EachResultIsHandledOnceAndWrittenToTheStore) {
  struct Case {
    GameStates result;
    int levelAfter;
    int levelsWon;  ///< the stored CurrentLevel
  };
  engine.RunFrame(kFrame);
  // The rows run in sequence on one record: the level goes from 1 to 2, stays at 2 on the failure
  // and then goes to 3, while the stored count of wins goes 1, 1, 2.
  for (Case c : {Case{GameStates::Success, 2, 1}, Case{GameStates::Fail, 2, 1}, Case{GameStates::Success, 3, 2}}) {
    // The coins are added in memory only, so the stored count can match only if handling the
    // result saved the record.
    LevelData::playerCoinCount += 50;
    gm->gameStates = c.result;
    // One frame would do to handle the result; the other two would advance the level again if it
    // were handled more than once.
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
    EXPECT_EQ(gm->gameStates, GameStates::Wait);
    EXPECT_EQ(LevelData::uILevelIndex, c.levelAfter) << "the level advances once per won run";
    EXPECT_EQ(StoredInt("UILevelIndex", -1), c.levelAfter);
    EXPECT_EQ(StoredInt("PlayerCoinCount", -1), LevelData::playerCoinCount);
    EXPECT_EQ(StoredInt("CurrentLevel", -1), c.levelsWon);
  }
}

TEST_F(GameManagerTest, AResultSavedWhileAnotherProcessLocksTheStoreIsLoggedAsUnsavedAndSavedOnceTheLockGoes) {
  InGameNotificationManager* toasts = nullptr;
  {
    PrefabScope scope;
    toasts = ToastCanvas::Build();
  }
  // The index is static and may hold a value from an earlier test; the slots 0 and 1 looked up
  // below depend on starting at 0.
  InGameNotificationManager::notificationIndex = 0;
  engine.RunFrame(kFrame);
  sqlite3* other = nullptr;
  sqlite3_open(PlayerPrefs::path().c_str(), &other);
  // A second connection that holds an exclusive transaction locks out the store's own connection
  // as another process would.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  gm->gameStates = GameStates::Success;
  // 120 frames at 1/60 s are 2 seconds of game time, enough for the save to be tried more than
  // once while the lock holds.
  for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Progress saved"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Progress not saved yet"));
  // The player is told once, not at every retry.
  auto toast = [&](int slot) { return toasts->SingleNotis[static_cast<size_t>(slot)]; };
  ASSERT_TRUE(toast(0)->activeSelf());
  EXPECT_EQ(toast(0)->GetComponent<SingleNotification>()->textim->text, "PROGRESS NOT SAVED!");
  EXPECT_EQ(InGameNotificationManager::notificationIndex, 1);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // 70 frames are about 1.17 seconds, so a retry has to fall within that time of the lock's
  // release.
  for (int i = 0; i < 70; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Progress saved")) << "retried without waiting for the next result";
  ASSERT_TRUE(toast(1)->activeSelf());
  EXPECT_EQ(toast(1)->GetComponent<SingleNotification>()->textim->text, "PROGRESS SAVED");
  // Checked before StoredInt, which closes and reopens the store and so would hide changes still
  // waiting.
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(StoredInt("UILevelIndex", -1), 2);
}

TEST_F(GameManagerTest, LosingFocusPausingAndQuittingEachWriteTheRecord) {
  engine.RunFrame(kFrame);
  struct Case {
    const char* what;
    std::function<void()> send;
  };
  for (const Case& c : {Case{"focus lost", [&] { engine.SendApplicationFocus(false); }},
                        Case{"paused", [&] { engine.SendApplicationPause(true); }},
                        Case{"quit", [&] { engine.SendApplicationQuit(); }}}) {
    // The count grows before each event, so a value written by the event before cannot satisfy the
    // check.
    LevelData::playerCoinCount += 10;
    c.send();
    EXPECT_EQ(StoredInt("PlayerCoinCount", -1), LevelData::playerCoinCount) << c.what;
  }
  // Remembers the last value written by quitting; the next 10 coins stay in memory, and a write on
  // focus or resume would show as a difference.
  int stored = LevelData::playerCoinCount;
  LevelData::playerCoinCount += 10;
  engine.SendApplicationFocus(true);
  engine.SendApplicationPause(false);
  EXPECT_EQ(StoredInt("PlayerCoinCount", -1), stored) << "regaining focus or resuming writes nothing";
}

TEST(GameManagerBeforeStartUp, QuittingBeforeTheFirstFrameLeavesTheStoreAlone) {
  TempFolder dir;
  ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
  PlayerPrefs::SetInt("PlayerCoinCount", 900);
  PlayerPrefs::Save();
  // This is static and may still be set by an earlier test; the case needs a record that has not
  // been loaded.
  LevelData::levelKeyState.reset();
  {
    // The engine's scope ends before the store is read, so the check also covers what tearing the
    // engine down might write. A save here would replace the 900 coins with a record that was
    // never loaded.
    Engine engine;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine.SendApplicationQuit();
  }
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount", -1), 900);
  PlayerPrefs::Close();
}

TEST_F(GameManagerTest, CollectedKeysAreHeldUpToThreeAndMarkTheLevel) {
  engine.RunFrame(kFrame);
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    gm->KeyCollected();
    counts.push_back(LevelData::totalCollectedKeyCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3})) << "the third key is held until the chest room spends it";
  EXPECT_TRUE(LevelData::GetKeyState());
  // A result ends the level, and with it the mark that its key was taken.
  gm->gameStates = GameStates::Success;
  engine.RunFrame(kFrame);
  EXPECT_FALSE(LevelData::GetKeyState());
}

TEST_F(GameManagerTest, CollectedKeysLightTheHudsKeyIconsInTurn) {
  // Built before the first frame, so that start-up finds the key row and can fill it.
  UIManager* ui = HudCanvas::Build();
  // Start-up fills the key row from the stored count: one key already lit.
  PlayerPrefs::SetInt("TotalCollectedKeyCount", 1);
  engine.RunFrame(kFrame);
  ASSERT_EQ(ui->collectedKeyCount, 1);
  const int before = ui->collectedKeyCount;
  gm->KeyCollected();
  EXPECT_EQ(ui->collectedKeyCount, before + 1);
  for (int i = 0; i < UIManager::kKeyIcons; ++i) {
    // With one key held before, icons 0 and 1 are lit after the pick-up and the rest stay
    // inactive; the test for i <= before includes the new one.
    EXPECT_EQ(ui->keys[static_cast<size_t>(i)]->sprite, i <= before ? ui->key_Active : ui->key_Inactive) << "icon " << i;
  }
}
