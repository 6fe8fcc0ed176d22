// Typed settings through a real SQLite store: defaults, encodings, the value table, bad data.
#include <gtest/gtest.h>

#include "TempStore.h"
#include "persistence/DataModel.h"
#include "platform/core/Log.h"

using TavoSDK::DataModel;
using TavoSDK::DateTime;

namespace {
// Callers name the element type because a braced list cannot deduce it. The result is the shared
// vector type that DataModel takes and hands out for arrays.
template <class E>
std::shared_ptr<std::vector<E>> Shared(std::vector<E> v) {
  return std::make_shared<std::vector<E>>(std::move(v));
}

// The value table is static and outlives a test, while the store is new for each one. Clearing the
// table here keeps values held by an earlier test from answering for keys that this store lacks.
class DataModelTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    DataModel::defaults.clear();
  }
  // The next launch: the store reopened, the in-memory table empty.
  void NewLaunch() {
    Relaunch();
    DataModel::defaults.clear();
  }
};
}  // namespace

TEST_F(DataModelTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(DataModel::RateboxAppearLevel(), 5);
  EXPECT_EQ(DataModel::RateboxLaterHourCount(), 22);
  EXPECT_EQ(DataModel::GoldCountAfterVideoX(), 300);
  EXPECT_EQ(DataModel::SelectedDog(), -1);
  EXPECT_EQ(DataModel::UnlockGoldCount(), 750);
  EXPECT_EQ(DataModel::FillBarIncAmount(), 12);
  EXPECT_EQ(*DataModel::DogLevels(), (std::vector<int>{0, 8, 16, 25, 41, 60, 85}));
  EXPECT_EQ(*DataModel::ThemePlayer(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*DataModel::ThemeDog(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(DataModel::IsSoundOpen());
  EXPECT_TRUE(DataModel::IsVibrationOpen());
  EXPECT_TRUE(DataModel::FirstOpen());
  EXPECT_FALSE(DataModel::IsUnlockedButtonUsed());
  auto a = DataModel::SonKeyLeveli();
  auto b = DataModel::SonKeyLeveli();
  // Compares the pointers, not the contents: a caller that changes a default array it was given
  // does not change what the next caller gets.
  EXPECT_NE(a, b) << "each read of an absent array builds its own default";
  EXPECT_EQ(*a, (std::vector<int>{0, 0}));
  EXPECT_FALSE(DataModel::HasKey("SonKeyLeveli")) << "reads never write";
}

TEST_F(DataModelTest, AnAbsentReadReturnsItsArgumentWhileTheTableKeepsTheFirstDefault) {
  EXPECT_EQ(DataModel::GetData<int>("UnlockGoldCount", 750), 750);
  // The table already holds 750 for this key, yet the caller gets its own 5, because the store has
  // no such key. A held value answers only while its key is stored.
  EXPECT_EQ(DataModel::GetData<int>("UnlockGoldCount", 5), 5);
  EXPECT_EQ(std::get<int>(DataModel::defaults.at("UnlockGoldCount")), 750);
}

TEST_F(DataModelTest, EveryEncodingIsStoredAsTextAndReadBackOnTheNextLaunch) {
  DataModel::Save("ints", Shared<int>({3, -1, 0}), false);
  DataModel::Save("empty", Shared<int>({}), false);
  DataModel::Save("bools", Shared<bool>({true, false}), false);
  DataModel::Save("rows", Shared<std::vector<int>>({{1, 2}, {3}}), false);
  DataModel::Save("floats", Shared<float>({0.5f, -2.25f}), false);
  // The comma inside the first word reads as a separator, so these two words come back as three
  // below.
  DataModel::Save("words", Shared<std::string>({"a,b", "c"}), false);
  DataModel::Save("flag", true, false);
  DataModel::Save("when", DateTime{2025, 7, 4, 21, 5, 9}, false);
  DataModel::Save("ratio", 0.75f, false, false);
  DataModel::Save("name", "runner", false);
  EXPECT_EQ(PlayerPrefs::GetString("ints"), "3,-1,0");
  EXPECT_EQ(PlayerPrefs::GetString("empty"), "");
  EXPECT_EQ(PlayerPrefs::GetString("bools"), "1,0");
  EXPECT_EQ(PlayerPrefs::GetString("rows"), "1,2|3");
  EXPECT_EQ(PlayerPrefs::GetString("floats"), "0.5,-2.25");
  EXPECT_EQ(PlayerPrefs::GetString("words"), "a,b,c");
  // A single flag is stored as an integer, unlike flags in an array, which become the text 1 or 0
  // between commas.
  EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);
  // Month, day and hour have no leading zero, minutes and seconds do, and hour 21 becomes 9 PM.
  EXPECT_EQ(PlayerPrefs::GetString("when"), "7/4/2025 9:05:09 PM");

  NewLaunch();
  // The null default means that a value which failed to load could not pass unnoticed as a
  // fallback.
  EXPECT_EQ(*DataModel::GetData<DataModel::IntArray>("ints", nullptr), (std::vector<int>{3, -1, 0}));
  EXPECT_TRUE(DataModel::GetData<DataModel::IntArray>("empty", nullptr)->empty());
  EXPECT_EQ(*DataModel::GetData<DataModel::BoolArray>("bools", nullptr), (std::vector<bool>{true, false}));
  EXPECT_EQ(*DataModel::GetData<DataModel::IntArrays>("rows", nullptr), (std::vector<std::vector<int>>{{1, 2}, {3}}));
  EXPECT_EQ(*DataModel::GetData<DataModel::FloatArray>("floats", nullptr), (std::vector<float>{0.5f, -2.25f}));
  EXPECT_EQ(*DataModel::GetData<DataModel::StringArray>("words", nullptr), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(DataModel::GetData<bool>("flag", false));
  EXPECT_EQ(DataModel::GetData<DateTime>("when", DateTime{}), (DateTime{2025, 7, 4, 21, 5, 9}));
  EXPECT_FLOAT_EQ(DataModel::GetData<float>("ratio", 0.0f), 0.75f);
  EXPECT_EQ(DataModel::GetData<std::string>("name", ""), "runner");

  // Writes past DataModel straight into the store, to plant numbers that its own flag encoding
  // does not produce.
  PlayerPrefs::SetString("bools", "1,2");
  PlayerPrefs::SetInt("flag", 2);
  EXPECT_EQ(*DataModel::GetData<DataModel::BoolArray>("bools", nullptr), (std::vector<bool>{true, false})) << "only 1 is true";
  // The default passed is true, so the false result shows that a stored 2 is read as a value and
  // not replaced by the fallback.
  EXPECT_FALSE(DataModel::GetData<bool>("flag", true));
}

TEST_F(DataModelTest, MalformedStoredTextGivesTheDefaultNamesTheKeyAndStaysStored) {
  struct Case {
    const char* key;
    const char* text;
  };
  for (Case c : {Case{"SonKeyLeveli", "0,x"}, Case{"DogLevels", "1,,2"}, Case{"LastEnterTime", "the day before"}}) {
    PlayerPrefs::SetString(c.key, c.text);
  }
  // SetInt could not store this text under an integer tag, so it goes in through SQLite. StoreRaw
  // saves and reopens the store, which also commits the three strings set above.
  StoreRaw("GoldCount", 0, "3abc");
  LogCapture log;
  // The leading 3 is not salvaged from "3abc"; the result is the default 0.
  EXPECT_EQ(DataModel::GoldCount(), 0) << "a number is read whole or not at all";
  EXPECT_EQ(*DataModel::SonKeyLeveli(), (std::vector<int>{0, 0}));
  EXPECT_EQ(*DataModel::DogLevels(), (std::vector<int>{0, 8, 16, 25, 41, 60, 85}));
  // The default for this key is the current time, so the only bound that can be checked is a
  // moment taken just before the read.
  DateTime before = DateTime::Now();
  EXPECT_GE(DataModel::LastEnterTime(), before);
  for (const char* key : {"SonKeyLeveli", "DogLevels", "LastEnterTime", "GoldCount"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
  }
  EXPECT_EQ(PlayerPrefs::GetString("SonKeyLeveli"), "0,x");
  EXPECT_EQ(PlayerPrefs::GetString("LastEnterTime"), "the day before");
}

// Follows one array through the table and the store. The default {0, 0} becomes {0, 1} and is
// saved as "0,1"; writing 9 through the returned pointer then changes the held array alone, and
// the stored text stays behind until another save.
TEST_F(DataModelTest, SavedValuesAreHeldAndArraysAreShared) {
  auto keys = DataModel::SonKeyLeveli();
  (*keys)[1] = 1;
  DataModel::SonKeyLeveli(keys);
  auto again = DataModel::SonKeyLeveli();
  EXPECT_EQ(again, keys) << "the saved array itself is handed out";
  (*again)[0] = 9;
  EXPECT_EQ((*DataModel::SonKeyLeveli())[0], 9) << "changes show before any save";
  EXPECT_EQ(PlayerPrefs::GetString("SonKeyLeveli"), "0,1") << "the store keeps the saved text";

  DataModel::Save("coins", 3, false, false);
  // The third argument adds to the current value, so 3 + 4 gives 7.
  DataModel::Save("coins", 4, true, false);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
  // The fourth argument marks a default save: the store now has 1 while the table still has 7, and
  // reads prefer the held value as long as the key is stored.
  DataModel::Save("coins", 1, false, true);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
  EXPECT_EQ(DataModel::GetData<int>("coins", 0), 7) << "a default save leaves the held value";
}

TEST_F(DataModelTest, EverySaveIsCommittedAtOnce) {
  DataModel::GoldCount(250);
  DataModel::IsSoundOpen(false);
  // A leap day one second after midnight tests the calendar and hour 0, which has no number of its
  // own on the 12-hour clock used in the text.
  DataModel::LastEnterTime(DateTime{2024, 2, 29, 0, 0, 1});
  NewLaunch();
  EXPECT_EQ(DataModel::GoldCount(), 250);
  EXPECT_FALSE(DataModel::IsSoundOpen());
  EXPECT_EQ(DataModel::LastEnterTime(), (DateTime{2024, 2, 29, 0, 0, 1}));
}

TEST_F(DataModelTest, SaveAtIndexWorksOnHeldArraysOnly) {
  DataModel::Save("chests", Shared<int>({0, 0, 0}), false);
  // The value comes before the index: 5 goes to index 1. Index 3 in the next call is one past the
  // end of three elements and changes nothing.
  DataModel::SaveAtIndex("chests", 5, 1);
  DataModel::SaveAtIndex("chests", 5, 3);
  EXPECT_EQ(PlayerPrefs::GetString("chests"), "0,5,0");

  // Cleared from the store, still held: the next SaveAtIndex writes the key back.
  DataModel::Clear("chests");
  auto fallback = Shared<int>({});
  EXPECT_EQ(DataModel::GetData<DataModel::IntArray>("chests", fallback), fallback) << "reads give the caller's default again";
  DataModel::SaveAtIndex("chests", 7, 0);
  EXPECT_EQ(PlayerPrefs::GetString("chests"), "7,5,0");

  LogCapture log;
  // Unlike Clear, ResetData also drops the held array, so the call after it finds nothing to
  // change and does not bring the key back.
  DataModel::ResetData("chests");
  DataModel::SaveAtIndex("chests", 1, 0);
  EXPECT_FALSE(DataModel::HasKey("chests"));
  DataModel::SaveAtIndex("chests-missing", 1, 0);
  DataModel::Save("flags", Shared<bool>({false}), false);
  DataModel::SaveAtIndex("flags", 1, 0);
  DataModel::SaveAtIndex("flags", true, -1);
  // The four are the write after the reset, the key that never existed, an int for an array of
  // flags, and index -1.
  EXPECT_EQ(log.Count(LogLevel::Error), 4) << "missing keys, wrong element types and negative indices";
  DataModel::SaveAtIndex("flags", true, 0);
  EXPECT_EQ(PlayerPrefs::GetString("flags"), "1");
}

TEST_F(DataModelTest, KeyCountAndLevelMessageFlags) {
  struct Case {
    int stored, written;
  };
  // The pairs go up by one, down by one and down by six; in each the written count replaces the
  // stored one as it is.
  for (Case c : {Case{4, 5}, Case{3, 2}, Case{7, 1}}) {
    DataModel::KeyCount(c.stored);
    DataModel::KeyCount(c.written);
    EXPECT_EQ(DataModel::KeyCount(), c.written);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyCount"), c.written);
  }
  DataModel::SaveLevelMessage("level3");
  EXPECT_EQ(DataModel::GetLevelMessage("level3"), 1);
  // Saving a message flips its flag, so a second save takes it from 1 back to 0. The key stays in
  // the store under the msg_ prefix even when the flag is 0.
  DataModel::SaveLevelMessage("level3");
  EXPECT_EQ(DataModel::GetLevelMessage("level3"), 0);
  EXPECT_TRUE(DataModel::HasKey("msg_level3"));
}
