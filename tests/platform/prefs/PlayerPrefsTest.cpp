// The preference store on a real SQLite file: round trips, commits, recovery from a bad file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "TempStore.h"

namespace fs = std::filesystem;

namespace {
using Prefs = StoreFolder;
}  // namespace

TEST_F(Prefs, ValuesRoundTripWithTheirTypes) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetFloat("fill", 0.3f);
  PlayerPrefs::SetString("name", "zoë");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fill"), 0.3f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "zoë");
  // Another type's getter gives the default, as the store keeps types apart.
  EXPECT_EQ(PlayerPrefs::GetInt("fill", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(Prefs, AwkwardKeysAndValuesAreJustData) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  const std::vector<std::string> keys = {"it's", "a\"b", "x; DROP TABLE prefs; --", "ключ", "", "tab\tnew\nline", "%_*"};
  // The index makes each value unique, so two keys that were confused with each other would show
  // up as a wrong value.
  for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetString(keys[i], keys[i] + "=" + std::to_string(i));
  PlayerPrefs::Save();
  // Closing and reopening makes the reads below come from the file rather than from values still
  // held in memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString(keys[i]), keys[i] + "=" + std::to_string(i)) << keys[i];
}

TEST_F(Prefs, SavedValuesSurviveAProcessThatDiesUnsavedOnesDoNot) {
  // The fork comes before this process opens the store, since an SQLite connection must not be
  // carried across a fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 2);
    // Unlike exit, _exit runs no exit handlers or static destructors, so nothing gets a chance to
    // commit the second value on the way out.
    _exit(0);  // dies without closing or committing
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Rules out a child killed by a signal, which would make the checks below meaningless.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(Prefs, ABadFileIsKeptAsideAndAFreshStoreStarts) {
  {
    // The block ends the stream's life, so the bytes are flushed to disk before the store opens
    // the file.
    std::ofstream junk(path, std::ios::binary);
    junk << "this is not a database, just a player's unlucky file";
  }
  // Has to exist before Open, which logs the error while it recovers.
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Matches on the prefix only; whatever follows the dash is left open.
    if (e.path().filename().string().find("save.db.corrupt-") == 0) {
      ++aside;
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // The word is near the end of the junk text, so a copy cut short early would fail.
      EXPECT_NE(text.find("unlucky"), std::string::npos) << "the bad file is kept whole";
    }
  }
  EXPECT_EQ(aside, 1);
}
