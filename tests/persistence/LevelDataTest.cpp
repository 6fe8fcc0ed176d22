// The progress record on a real store: a fresh install, the level queue, keys, the binding
// Base64 array format, damaged saves and bad stored values.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "TempStore.h"
#include "persistence/ArrayPrefs.h"
#include "persistence/Base64.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"

namespace {
using LevelDataTest = TempStore;
// One entry per skin or theme, 1 for unlocked and 0 for locked. The first is unlocked from the
// start, so there is a valid selection even on an empty store.
const std::vector<int> kFresh{1, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

TEST_F(LevelDataTest, AFreshInstallStartsAtLevelOneWithTheFirstSkinAndTheme) {
  LevelData::InitDatas();
  // Two counters start apart: the level number shown to the player counts from 1, while
  // currentLevelIndex is a position in LevelQueueArray and counts from 0.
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
  // The samples sit mostly where the order jumps. Positions 0 and 29 hold their own numbers, 30
  // goes back to layout 10, and 40 holds layout 20 while 41 skips to 25.
  for (Case c : {Case{0, 0}, Case{29, 29}, Case{30, 10}, Case{40, 20}, Case{41, 25}, Case{45, 21}, Case{46, 26}, Case{49, 29},
                 Case{50, 9}, Case{53, 6}, Case{54, 0}, Case{55, 2}, Case{58, 5}, Case{59, 1}}) {
    EXPECT_EQ(LevelData::LevelQueueArray[static_cast<size_t>(c.position)], c.layout) << "position " << c.position;
  }
  // 59 passes lead from position 0 to 59, the last valid index. The sixtieth wraps the position to
  // 0, while the level number keeps rising to 1 + 60 = 61.
  for (int i = 0; i < 59; ++i) LevelData::PassLevel();
  EXPECT_EQ(LevelData::currentLevelIndex, 59);
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::currentLevelIndex, 0);
  EXPECT_EQ(LevelData::uILevelIndex, 61);
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::uILevelIndex, 62);
}

TEST_F(LevelDataTest, UpToThreeKeysAreHeldAndTheLevelKeyFallsOnlyWhenTheLevelIsPassed) {
  LevelData::InitDatas();
  std::vector<int> counts;
  // The fourth key is one more than can be held, so the count stays at three instead of growing or
  // starting over.
  for (int i = 0; i < 4; ++i) {
    LevelData::SetLevelKeyCollected();
    counts.push_back(LevelData::totalCollectedKeyCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3})) << "held until the chest room spends them";
  // The flag for this level's key is separate from the total of keys held. Both are saved here,
  // and PassLevel later clears the flag for the next level.
  LevelData::SetLevelKeyState(true);
  LevelData::SaveDatas();
  Relaunch();
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 3) << "three keys survive a restart";
  EXPECT_TRUE(LevelData::GetKeyState()) << "a retry of the level keeps its key collected";
  LevelData::PassLevel();
  EXPECT_FALSE(LevelData::GetKeyState());
}

TEST_F(LevelDataTest, SkinArraysUseTheBindingByteFormat) {
  ArrayPrefs::SetIntArray("SkinStates", kFresh);
  std::string text = PlayerPrefs::GetString("SkinStates");
  EXPECT_EQ(text, "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
  auto bytes = Base64::Decode(text);
  ASSERT_TRUE(bytes);
  // One tag byte of 1, then four bytes for each of the eight ints: 1 + 8 * 4 = 33. Byte 1 is the
  // low byte of the first entry, the only one that is not zero.
  std::vector<uint8_t> expected(33, 0);
  expected[0] = 0x01;
  expected[1] = 0x01;
  EXPECT_EQ(*bytes, expected);

  ArrayPrefs::SetIntArray("Mixed", {-2, 0x01020304});
  // Each int is stored low byte first and negatives in two's complement, so -2 becomes FE FF FF FF
  // and 0x01020304 becomes 04 03 02 01. Changing the order would make existing saves read as other
  // numbers.
  EXPECT_EQ(*Base64::Decode(PlayerPrefs::GetString("Mixed")), (std::vector<uint8_t>{1, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  EXPECT_EQ(ArrayPrefs::GetIntArray("Mixed"), (std::vector<int>{-2, 0x01020304}));
  ArrayPrefs::SetIntArray("Empty", {});
  // An empty array is still written as its tag byte, so it can be told from text that holds no
  // array at all.
  EXPECT_EQ(PlayerPrefs::GetString("Empty"), "AQ==");
}

TEST_F(LevelDataTest, EverythingSavedComesBackOnTheNextLaunch) {
  LevelData::InitDatas();
  LevelData::PassLevel();
  LevelData::playerCoinCount = 1234;
  LevelData::skinStates = {1, 1, 0, 1, 0, 0, 0, 1};
  LevelData::selectedSkinIndex = 3;
  LevelData::themeStates = {1, 0, 1, 0, 0, 0, 0, 0};
  LevelData::selectedThemeIndex = 2;
  LevelData::SetLevelKeyCollected();
  LevelData::isHapticOpen = false;
  LevelData::isSoundOpen = false;
  LevelData::fillBarAmount = 0.36f;
  LevelData::pendingClaim = true;
  LevelData::skinReveal = 4;
  LevelData::chestRoom = ChestRoomRecord{};
  LevelData::chestRoom->openedAt[5] = 1;
  LevelData::chestRoom->keys = 2;
  LevelData::SaveDatas();
  Relaunch();
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::currentLevelIndex, 1);
  EXPECT_EQ(LevelData::uILevelIndex, 2);
  EXPECT_EQ(LevelData::playerCoinCount, 1234);
  EXPECT_EQ(LevelData::skinStates, (std::vector<int>{1, 1, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(LevelData::selectedSkinIndex, 3);
  EXPECT_EQ(LevelData::themeStates, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LevelData::selectedThemeIndex, 2);
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 1);
  EXPECT_FALSE(LevelData::isHapticOpen);
  // Read from the store as well as from the record: the switch is kept as an int under this key, 0
  // for off.
  EXPECT_EQ(PlayerPrefs::GetInt("HapticStatus"), 0);
  EXPECT_FALSE(LevelData::isSoundOpen);
  EXPECT_FLOAT_EQ(LevelData::fillBarAmount, 0.36f);
  EXPECT_TRUE(LevelData::pendingClaim);
  EXPECT_EQ(LevelData::skinReveal, 4);
  ASSERT_TRUE(LevelData::chestRoom);
  // The record is one line of numbers in a fixed order: openedAt[5] shows up as the fifteenth and
  // keys as the nineteenth. Moving a field would make rooms already saved load wrongly.
  EXPECT_EQ(LevelData::chestRoom->Encode(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 2 -1 0");
  // Closed steps leave no key behind.
  LevelData::pendingClaim = false;
  // -1 stands for no reveal waiting, just as an empty chestRoom stands for no open room; in both
  // cases Commit removes the key instead of writing the value.
  LevelData::skinReveal = -1;
  LevelData::chestRoom.reset();
  ASSERT_TRUE(LevelData::Commit("the steps closed"));
  for (const char* key : {"PendingClaim", "SkinReveal", "ChestRoom"}) EXPECT_EQ(Committed(key), "<missing>") << key;
}

TEST_F(LevelDataTest, ADamagedArrayGivesTheDefaultNamesTheKeyAndKeepsTheText) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text fails at a different stage: decoding, the tag byte, or the length, where two bytes
  // after the tag do not fill a four-byte int. The empty array is well formed and merely holds no
  // states.
  for (const Case& c : {Case{"not Base64", "%%not base64%%"}, Case{"unpadded", "AQE"}, Case{"wrong tag", Base64::Encode({2, 1, 0, 0, 0})},
                        Case{"wrong length", Base64::Encode({1, 1, 0, 0})}, Case{"no bytes", ""}, Case{"empty array", "AQ=="}}) {
    PlayerPrefs::SetString("SkinStates", c.text);
    LogCapture log;
    LevelData::InitDatas();
    EXPECT_EQ(LevelData::skinStates, kFresh) << c.what;
    // An empty array also gives the default states but is no damage, so it must not be reported as
    // an error.
    bool damaged = c.text != "AQ==";
    EXPECT_EQ(log.Contains(LogLevel::Error, "SkinStates"), damaged) << c.what;
    // Loading repairs only the record in memory. The text under the key stays until a Commit
    // replaces it, which the next test checks.
    EXPECT_EQ(PlayerPrefs::GetString("SkinStates"), c.text) << c.what;
  }
}

// Each stored value the game counts or indexes with, out of range or malformed: what the record
// holds after the load, one error naming the key, and the old value kept aside.
TEST_F(LevelDataTest, StoredValuesOutOfRangeAreBroughtIntoRangeWithOneLineAndKeptAside) {
  using Field = std::function<std::string()>;
  // The readers are built before any case is loaded, so they hold a reference to the static field
  // and read it when called. A copied value would show the state before the load.
  auto number = [](const int& field) -> Field { return [&field] { return std::to_string(field); }; };
  // The entries are joined without separators, so eight states read as eight digits, such as
  // 10000000.
  auto list = [](const std::vector<int>& field) -> Field {
    return [&field] {
      std::string text;
      for (int v : field) text += std::to_string(v);
      return text;
    };
  };
  // Takes a function because the key state is reached through a method and not a field; the
  // lambdas capture nothing, so they convert to the plain pointer. True reads as 1, false as 0.
  auto flag = [](bool (*read)()) -> Field { return [read] { return std::to_string(read()); }; };
  const Field coins = number(LevelData::playerCoinCount), level = number(LevelData::uILevelIndex), position = number(LevelData::currentLevelIndex),
              keys = number(LevelData::totalCollectedKeyCount), skin = number(LevelData::selectedSkinIndex),
              theme = number(LevelData::selectedThemeIndex), reveal = number(LevelData::skinReveal), skins = list(LevelData::skinStates),
              themes = list(LevelData::themeStates);
  const Field keyState = flag([] { return LevelData::GetKeyState(); }), haptics = flag([] { return LevelData::isHapticOpen; }),
              sound = flag([] { return LevelData::isSoundOpen; }), claim = flag([] { return LevelData::pendingClaim; });
  // std::to_string writes a float with six decimals, so an empty bar is expected as 0.000000.
  const Field fill = [] { return std::to_string(LevelData::fillBarAmount); };
  // The key count is shown with the room because a damaged room gives the player three keys. The
  // store is otherwise empty in that case, so the 3 can only come from the repair.
  const Field room = [] { return std::string(LevelData::chestRoom ? "open" : "none") + ", " + std::to_string(LevelData::totalCollectedKeyCount) + " keys"; };
  // Builds the stored array text by hand, so that wrong lengths and wrong entries can be written
  // too. The cast to unsigned makes the shifts well defined for negatives: -1 gives four FF bytes.
  auto states = [](const std::vector<int>& values) {
    std::vector<uint8_t> bytes{1};
    for (int v : values) {
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    }
    return Base64::Encode(bytes);
  };
  struct Case {
    const char* key;
    int kind;  // the store's type tag: 0 int, 1 float, 2 string
    std::string text;
    Field field;
    std::string after;
  };
  // Numbers are either held at the nearest limit (7 keys become 3) or reset (position 75 becomes
  // 0). Arrays keep what is usable: 14 entries are cut to eight, three are filled up with 0, an
  // entry other than 0 or 1 becomes 0, and the first is always unlocked, so {1, 2, -1, 1, ...}
  // loads as 10010000. Only text that cannot be read as an array falls back to the default.
  const Case cases[] = {
      {"PlayerCoinCount", 0, "-2147483548", coins, "0"},
      {"PlayerCoinCount", 0, "1e3", coins, "0"},
      {"UILevelIndex", 0, std::to_string(INT_MAX), level, std::to_string(LevelData::kLargestLevelNumber)},
      {"UILevelIndex", 0, "0", level, "1"},
      {"CurrentLevelIndex", 0, "75", position, "0"},
      {"CurrentLevelIndex", 0, std::string(5 << 20, '9'), position, "0"},
      {"CurrentLevelIndex", 2, "3", position, "0"},
      {"TotalCollectedKeyCount", 0, "7", keys, "3"},
      {"TotalCollectedKeyCount", 0, "-1", keys, "0"},
      {"LevelKeyState", 0, "2", keyState, "0"},
      {"HapticStatus", 0, "5", haptics, "1"},
      {"SoundStatus", 0, "1x", sound, "1"},
      {"PendingClaim", 0, "3", claim, "0"},
      {"SkinStates", 2, states(std::vector<int>(14, 1)), skins, "11111111"},
      {"SkinStates", 2, states({1, 1, 0}), skins, "11000000"},
      {"SkinStates", 2, states({0, 1, 0, 0, 0, 0, 0, 0}), skins, "11000000"},
      {"SkinStates", 2, "%%not base64%%", skins, "10000000"},
      {"SkinStates", 2, Base64::Encode({2, 1, 0, 0, 0}), skins, "10000000"},
      {"ThemeStates", 2, states({1, 2, -1, 1, 0, 0, 0, 0}), themes, "10010000"},
      {"SelectedSkinIndex", 0, "8", skin, "0"},
      {"SelectedSkinIndex", 0, "3", skin, "0"},
      {"SelectedThemeIndex", 0, "-1", theme, "0"},
      {"FillBarAmount", 1, "nan", fill, "0.000000"},
      {"FillBarAmount", 1, "1.5", fill, "0.000000"},
      {"SkinReveal", 0, "9", reveal, "-1"},
      {"SkinReveal", 0, "0", reveal, "-1"},
      {"ChestRoom", 2, "1 2 3", room, "none, 3 keys"},
  };
  for (const Case& c : cases) {
    // Cut to 16 characters because one of the texts is over five million digits long.
    SCOPED_TRACE(std::string(c.key) + " = " + c.text.substr(0, 16));
    // An empty store for each case makes the one error belong to the key under test. It also
    // leaves only the first skin unlocked, which is why a selected skin of 3 is refused although
    // it is within the eight.
    PlayerPrefs::DeleteAll();
    StoreRaw(c.key, c.kind, c.text);
    LogCapture log;
    LevelData::InitDatas();
    EXPECT_EQ(c.field(), c.after);
    const std::string aside = std::string(c.key) + ".damaged";
    // One line per key, not per fault: the theme states with two bad entries also log a single
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line";
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Stored ") + c.key + ": ")) << "naming the key";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as " + aside)) << "and where the old value is";
    // The copy kept aside and the repaired value are looked up in the committed store, so the
    // repairs have to be committed first.
    ASSERT_TRUE(LevelData::Commit("the load's repairs"));
    // Compared inside EXPECT_TRUE so that a failure does not print the longest text.
    EXPECT_TRUE(Committed(aside) == c.text) << "the old value is kept as it was";
    EXPECT_FALSE(Committed(c.key) == c.text) << "and a value in range replaces it";
  }
}

TEST_F(LevelDataTest, ASelectedSkinMustBeAnUnlockedOneOfTheStoredSkins) {
  ArrayPrefs::SetIntArray("SkinStates", {1, 1, 0, 0, 0, 0, 0, 0});
  PlayerPrefs::SetInt("SelectedSkinIndex", 1);
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::selectedSkinIndex, 1);
  // Skin 2 is within the array but locked, so being in range is not enough and the selection falls
  // back to 0, the skin that is always unlocked.
  PlayerPrefs::SetInt("SelectedSkinIndex", 2);
  LogCapture log;
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::selectedSkinIndex, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SelectedSkinIndex"));
}

TEST_F(LevelDataTest, TheLevelNumberStopsWhereTheRoadMapsLabelsStillFitAnInt) {
  StoreRaw("UILevelIndex", 0, std::to_string(LevelData::kLargestLevelNumber));
  LevelData::InitDatas();
  // The largest number is itself valid and loads unchanged; only values above it are brought down.
  EXPECT_EQ(LevelData::uILevelIndex, LevelData::kLargestLevelNumber);
  LevelData::PassLevel();
  EXPECT_EQ(LevelData::uILevelIndex, LevelData::kLargestLevelNumber);
  // The position in the queue still moves on, so a player at the largest number goes on to new
  // layouts while the number stands still.
  EXPECT_EQ(LevelData::currentLevelIndex, 1);
}

TEST_F(LevelDataTest, CreditedCoinsAreCommittedAtOnceAndNeverOverflow) {
  LevelData::InitDatas();
  LevelData::PassLevel();
  // No SaveDatas is called in this test: CreditCoins has to write the record itself.
  EXPECT_TRUE(LevelData::CreditCoins(250));
  EXPECT_EQ(Committed("PlayerCoinCount"), "250") << "a process killed now keeps the coins";
  EXPECT_EQ(Committed("UILevelIndex"), "2") << "and the rest of the record with them";
  // 100 more coins would pass INT_MAX by 95. Signed overflow is undefined in C++, so the sum has
  // to be limited before it is formed, and the balance stops at INT_MAX.
  LevelData::playerCoinCount = INT_MAX - 5;
  LevelData::CreditCoins(100);
  EXPECT_EQ(LevelData::playerCoinCount, INT_MAX);
}
