// The progress record on a real store: a fresh install, the level queue, keys, the binding
// Base64 array format, damaged saves and bad stored values.
#include <gtest/gtest.h>

#include <climits>

#include "TempStore.h"
#include "persistence/ArrayPrefs.h"
#include "persistence/Base64.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"

namespace {
using LevelDataTest = TempStore;
// Eight entries with only the first set, the state that both skins and themes fall back to.
const std::vector<int> kFresh{1, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

// The two level numbers differ on purpose in what they count: uILevelIndex starts at 1 and keeps
// growing, while currentLevelIndex is a position in the queue and starts at 0.
TEST_F(LevelDataTest, AFreshInstallStartsAtLevelOneWithTheFirstSkinAndTheme) {
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::uILevelIndex, 1);
  EXPECT_EQ(LevelData::currentLevelIndex, 0);
  EXPECT_EQ(LevelData::LevelQueueArray[0], 0);
  EXPECT_EQ(LevelData::playerCoinCount, 0);
  EXPECT_EQ(LevelData::skinStates, kFresh);
  EXPECT_EQ(LevelData::themeStates, kFresh);
  EXPECT_EQ(LevelData::UnlockCoinCount, 600);
  EXPECT_TRUE(LevelData::isHapticOpen);
  EXPECT_TRUE(LevelData::isSoundOpen);
  EXPECT_FALSE(LevelData::GetKeyState());
}

TEST_F(LevelDataTest, TheQueueReplaysLayoutsInItsFixedOrderAndWrapsAfterSixty) {
  LevelData::InitDatas();
  ASSERT_EQ(LevelData::LevelQueueArray.size(), 60u);
  struct Case {
    int position, layout;
  };
  // The samples sit where the order changes: after position 29 it jumps back to layout 10, from 41
  // to 45 it goes down from 25 to 21, and from 50 to 53 down from 9 to 6.
  for (Case c : {Case{0, 0}, Case{29, 29}, Case{30, 10}, Case{40, 20}, Case{41, 25}, Case{45, 21}, Case{46, 26}, Case{49, 29},
                 Case{50, 9}, Case{53, 6}, Case{54, 0}, Case{55, 2}, Case{58, 5}, Case{59, 1}}) {
    EXPECT_EQ(LevelData::LevelQueueArray[static_cast<size_t>(c.position)], c.layout) << "position " << c.position;
  }
  // Passing 59 levels reaches the last position, 59, with level number 60. The next pass wraps the
  // position to 0, but the number goes on to 61.
  for (int i = 0; i < 59; ++i) LevelData::PassLevel();
  EXPECT_EQ(LevelData::currentLevelIndex, 59);
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::currentLevelIndex, 0);
  EXPECT_EQ(LevelData::uILevelIndex, 61);
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::uILevelIndex, 62);
}

TEST_F(LevelDataTest, KeysWrapAtTheThirdAndTheLevelKeyFallsOnlyWhenTheLevelIsPassed) {
  LevelData::InitDatas();
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    LevelData::SetLevelKeyCollected();
    counts.push_back(LevelData::totalCollectedKeyCount);
  }
  // The total stays within 0 to 2, since the third key sets it back to 0. Loading enforces the
  // same range.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1}));
  // The level's own key flag is separate from the total. It is saved with the record, survives a
  // relaunch, and is cleared by PassLevel.
  LevelData::SetLevelKeyState(true);
  LevelData::SaveDatas();
  Relaunch();
  LevelData::InitDatas();
  EXPECT_TRUE(LevelData::GetKeyState()) << "a retry of the level keeps its key collected";
  LevelData::PassLevel();
  EXPECT_FALSE(LevelData::GetKeyState());
}

TEST_F(LevelDataTest, SkinArraysUseTheBindingByteFormat) {
  ArrayPrefs::SetIntArray("SkinStates", kFresh);
  std::string text = PlayerPrefs::GetString("SkinStates");
  // The literal text pins the format, so that arrays in existing saves stay readable. It stands
  // for 33 bytes: one tag byte and eight integers of four bytes.
  EXPECT_EQ(text, "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
  auto bytes = Base64::Decode(text);
  ASSERT_TRUE(bytes);
  std::vector<uint8_t> expected(33, 0);
  expected[0] = 0x01;
  // The first 1 is the tag; this one is the low byte of the first integer.
  expected[1] = 0x01;
  EXPECT_EQ(*bytes, expected);

  ArrayPrefs::SetIntArray("Mixed", {-2, 0x01020304});
  // Integers are written low byte first in two's complement: -2 becomes FE FF FF FF, and
  // 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(*Base64::Decode(PlayerPrefs::GetString("Mixed")), (std::vector<uint8_t>{1, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  EXPECT_EQ(ArrayPrefs::GetIntArray("Mixed"), (std::vector<int>{-2, 0x01020304}));
  ArrayPrefs::SetIntArray("Empty", {});
  // An empty array is still one byte long, the tag alone, which sets it apart from damaged text.
  EXPECT_EQ(PlayerPrefs::GetString("Empty"), "AQ==");
}

TEST_F(LevelDataTest, EverythingSavedComesBackOnTheNextLaunch) {
  LevelData::InitDatas();
  LevelData::PassLevel();
  LevelData::playerCoinCount = 1234;
  // Nine entries, one more than a fresh install has, with a selected index whose entry is set.
  LevelData::skinStates = {1, 1, 0, 1, 0, 0, 0, 0, 1};
  LevelData::selectedSkinIndex = 3;
  LevelData::themeStates = {1, 0, 1, 0, 0, 0, 0, 0};
  LevelData::selectedThemeIndex = 2;
  LevelData::SetLevelKeyCollected();
  LevelData::isHapticOpen = false;
  LevelData::isSoundOpen = false;
  LevelData::fillBarAmount = 0.36f;
  LevelData::SaveDatas();
  Relaunch();
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::currentLevelIndex, 1);
  EXPECT_EQ(LevelData::uILevelIndex, 2);
  EXPECT_EQ(LevelData::playerCoinCount, 1234);
  EXPECT_EQ(LevelData::skinStates, (std::vector<int>{1, 1, 0, 1, 0, 0, 0, 0, 1})) << "any non-empty length is kept";
  EXPECT_EQ(LevelData::selectedSkinIndex, 3);
  EXPECT_EQ(LevelData::themeStates, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LevelData::selectedThemeIndex, 2);
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 1);
  EXPECT_FALSE(LevelData::isHapticOpen);
  EXPECT_EQ(PlayerPrefs::GetInt("HapticStatus"), 0);
  EXPECT_FALSE(LevelData::isSoundOpen);
  EXPECT_FLOAT_EQ(LevelData::fillBarAmount, 0.36f);
}

TEST_F(LevelDataTest, ADamagedArrayGivesTheDefaultNamesTheKeyAndKeepsTheText) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each case stops at a different check. In the wrong length case three bytes follow the tag,
  // which is not a whole number of four-byte integers.
  for (const Case& c : {Case{"not Base64", "%%not base64%%"}, Case{"unpadded", "AQE"}, Case{"wrong tag", Base64::Encode({2, 1, 0, 0, 0})},
                        Case{"wrong length", Base64::Encode({1, 1, 0, 0})}, Case{"no bytes", ""}, Case{"empty array", "AQ=="}}) {
    PlayerPrefs::SetString("SkinStates", c.text);
    LogCapture log;
    LevelData::InitDatas();
    EXPECT_EQ(LevelData::skinStates, kFresh) << c.what;
    // The tag alone decodes properly to an empty array. It still loads as the default, because a
    // skin list may not be empty, but it is not reported as an error.
    bool damaged = c.text != "AQ==";
    EXPECT_EQ(log.Contains(LogLevel::Error, "SkinStates"), damaged) << c.what;
    EXPECT_EQ(PlayerPrefs::GetString("SkinStates"), c.text) << c.what;
  }
}

// Each case plants one bad value in an otherwise empty store, so all the fields must end at their
// fresh values. The limits at work are 0 to 59 for the queue position, at least 1 for the level
// number, 0 to 7 for skin and theme, 0 to 2 for keys, and a finite 0 to 1 for the fill bar.
TEST_F(LevelDataTest, MalformedOrOutOfRangeStoredValuesLoadAsAFreshInstallAndNameTheKey) {
  struct Case {
    const char* key;
    int kind;  // the store's type tag: 0 int, 1 float
    std::string text;
  };
  const Case cases[] = {
      {"CurrentLevelIndex", 0, "abc"},   {"CurrentLevelIndex", 0, std::string(5 << 20, '9')},
      {"CurrentLevelIndex", 0, "3abc"},  {"CurrentLevelIndex", 0, "3.7"},
      {"CurrentLevelIndex", 0, "-1"},    {"CurrentLevelIndex", 0, "75"},
      {"UILevelIndex", 0, "0"},          {"PlayerCoinCount", 0, "1e3"},
      {"SelectedSkinIndex", 0, "8"},     {"SelectedSkinIndex", 0, "-1"},
      {"SelectedThemeIndex", 0, "9"},    {"TotalCollectedKeyCount", 0, "3"},
      {"TotalCollectedKeyCount", 0, "-1"}, {"HapticStatus", 0, "1x"},
      {"FillBarAmount", 1, "nan"},       {"FillBarAmount", 1, "inf"},
      {"FillBarAmount", 1, "1.5"},       {"FillBarAmount", 1, "-0.25"},
  };
  for (const Case& c : cases) {
    // Only the first twelve characters are shown, since one of the values is over five million
    // digits long.
    SCOPED_TRACE(std::string(c.key) + " = " + c.text.substr(0, 12));
    PlayerPrefs::DeleteAll();
    StoreRaw(c.key, c.kind, c.text);
    LogCapture log;
    LevelData::InitDatas();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.key));
    EXPECT_EQ(LevelData::currentLevelIndex, 0);
    EXPECT_EQ(LevelData::uILevelIndex, 1);
    EXPECT_EQ(LevelData::playerCoinCount, 0);
    EXPECT_EQ(LevelData::selectedSkinIndex, 0);
    EXPECT_EQ(LevelData::selectedThemeIndex, 0);
    EXPECT_EQ(LevelData::totalCollectedKeyCount, 0);
    EXPECT_TRUE(LevelData::isHapticOpen);
    EXPECT_EQ(LevelData::fillBarAmount, 0.0f);
  }
}

TEST_F(LevelDataTest, ASelectedSkinMustBeOneOfTheStoredSkins) {
  ArrayPrefs::SetIntArray("SkinStates", {1, 1, 0});
  // Index 2 is the last of the three stored skins. It is accepted although its state is 0, so the
  // check is on the range and not on the state. Theme 7 is measured against the eight default
  // themes.
  PlayerPrefs::SetInt("SelectedSkinIndex", 2);
  PlayerPrefs::SetInt("SelectedThemeIndex", 7);
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::selectedSkinIndex, 2);
  EXPECT_EQ(LevelData::selectedThemeIndex, 7);
  // One past the end of the same three skins, so the selection falls back to 0.
  PlayerPrefs::SetInt("SelectedSkinIndex", 3);
  LogCapture log;
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::selectedSkinIndex, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SelectedSkinIndex"));
}

TEST_F(LevelDataTest, TheLevelNumberStopsAtTheLargestIntInsteadOfOverflowing) {
  StoreRaw("UILevelIndex", 0, std::to_string(INT_MAX));
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::uILevelIndex, INT_MAX);
  // Adding one to INT_MAX would be signed overflow, which is undefined. The number stays put while
  // the queue position still moves from 0 to 1.
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::uILevelIndex, INT_MAX);
  EXPECT_EQ(LevelData::currentLevelIndex, 1);
}

TEST_F(LevelDataTest, CreditedCoinsAreCommittedAtOnceAndNeverOverflow) {
  LevelData::InitDatas();
  LevelData::PassLevel();
  EXPECT_TRUE(LevelData::CreditCoins(250));
  // Committed reads through a second SQLite connection, which sees nothing that is still in an
  // open transaction. No SaveDatas call comes before it, so CreditCoins itself must have written
  // the record, including the level passed above.
  EXPECT_EQ(Committed("PlayerCoinCount"), "250") << "a process killed now keeps the coins";
  EXPECT_EQ(Committed("UILevelIndex"), "2") << "and the rest of the record with them";
  // Five below the limit plus 100 would overflow, so the count stops at INT_MAX.
  LevelData::playerCoinCount = INT_MAX - 5;
  LevelData::CreditCoins(100);
  EXPECT_EQ(LevelData::playerCoinCount, INT_MAX);
}
