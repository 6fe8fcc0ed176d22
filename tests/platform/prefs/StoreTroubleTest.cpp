// The preference store when its file is in trouble: locked by another process, in a read-only
// folder, damaged in ways reads do not see, or holding malformed numbers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ReadOnlyFolder.h"
#include "TempStore.h"

namespace fs = std::filesystem;

namespace {

// A second connection to the store, as another process would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // A failed assertion leaves only Exec, so the calling test reports the failure and still runs
  // its next line.
  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
  /// The committed text under the key, as a new launch would find it.
  std::string Committed(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text is copied into the string before the statement is finalized, because finalizing
    // frees the buffer SQLite hands out. A key without a row gives "<missing>", which can't be
    // mistaken for a stored empty text.
    std::string value = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "<missing>";
    sqlite3_finalize(st);
    return value;
  }

 private:
  // Owned by this object alone: the destructor closes it and copying is deleted, so the handle is
  // closed once.
  sqlite3* db_ = nullptr;
};

class StoreTrouble : public StoreFolder {
 protected:
  /// A healthy store holding a player's progress, closed.
  void WriteProgress() {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("CurrentLevelIndex", 7);
    PlayerPrefs::SetInt("UILevelIndex", 8);
    PlayerPrefs::SetInt("PlayerCoinCount", 1234);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
  }
  // Checks the three values WriteProgress stores, so the two must be changed together. The default
  // of -1 differs from all of them, so a lost key can't pass as a stored one.
  void ExpectProgress(const char* when) {
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex", -1), 7) << when;
    EXPECT_EQ(PlayerPrefs::GetInt("UILevelIndex", -1), 8) << when;
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount", -1), 1234) << when;
  }
  int FilesMovedAside() const {
    int n = 0;
    // A match at position 0 means the name begins with the prefix, so save.db itself and its -wal
    // and -shm companions are not counted.
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find("save.db.corrupt-") == 0;
    return n;
  }
  // Closing ends the session and its unsaved values, so what is read afterwards comes from the
  // file.
  void Relaunch() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
};

}  // namespace

TEST_F(StoreTrouble, ALockedStoreIsReadAsItIsAndEveryChangeIsCommittedOnceTheLockGoes) {
  WriteProgress();
  OtherConnection other(path);
  // The lock is taken before Open so that the store meets it at launch. With a write-ahead log
  // this lock stops other writers but lets readers in, which is why the progress can still be
  // read.
  other.Exec("BEGIN EXCLUSIVE");
  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  ExpectProgress("while locked");
  EXPECT_EQ(FilesMovedAside(), 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "kept as"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written right now"));

  PlayerPrefs::SetInt("PlayerCoinCount", 1500);
  // A deletion has to outlast the failed saves just as a changed value does, so the test holds one
  // of each until the lock goes.
  PlayerPrefs::DeleteKey("UILevelIndex");
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(PlayerPrefs::Save()) << "save " << i;
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  int saveErrors = 0;
  // Each log line with the message adds 1, so twelve failed saves that each logged an error would
  // give 12 instead of 1.
  for (const LogLine& line : log.Lines()) saveErrors += line.text.find("cannot be saved right now") != std::string::npos;
  EXPECT_EQ(saveErrors, 1) << "one error for a run of failed saves";

  // The rollback drops the lock without touching a row, and it also ends this connection's
  // transaction, so Committed then sees what Save wrote.
  other.Exec("ROLLBACK");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(other.Committed("PlayerCoinCount"), "1500");
  EXPECT_EQ(other.Committed("UILevelIndex"), "<missing>");
}

TEST_F(StoreTrouble, AStoreLockedEvenAgainstReadersIsNeitherMovedAsideNorOverwritten) {
  WriteProgress();
  OtherConnection other(path);
  // Without a write-ahead log an exclusive lock keeps readers out too.
  other.Exec("PRAGMA journal_mode=DELETE");
  other.Exec("BEGIN EXCLUSIVE");
  // Here nothing can be read, so Open reports failure, unlike with the lock that only stops
  // writers. A lock is still no damage, so the file must stay under its own name.
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_EQ(FilesMovedAside(), 0);
  PlayerPrefs::SetInt("CurrentLevelIndex", 0);  // the session starts over from defaults
  EXPECT_FALSE(PlayerPrefs::Save());
  other.Exec("ROLLBACK");
  // The session holds CurrentLevelIndex 0 while the file holds 7. Saving now would wipe out the
  // progress although the lock is gone, so Save must go on refusing until a new Open has read the
  // file.
  EXPECT_FALSE(PlayerPrefs::Save()) << "values this session never read must not replace the stored ones";
  Relaunch();
  ExpectProgress("once the lock is gone");
}

TEST_F(StoreTrouble, AReadOnlyFolderIsReadAsItIsAndSavedOnceItCanBeWritten) {
  WriteProgress();
  ReadOnlyFolder folder(dir);
  if (!folder.Refuses()) GTEST_SKIP() << "running as root without an immutable flag: no folder here refuses writes";
  LogCapture log;
  // The result of Open is not checked; the test rests on the values read and on Save refusing.
  PlayerPrefs::Open(path);
  ExpectProgress("in a read-only folder");
  EXPECT_FALSE(log.Contains(LogLevel::Error, "kept as"));
  PlayerPrefs::SetInt("PlayerCoinCount", 1500);
  EXPECT_FALSE(PlayerPrefs::Save());

  folder.Lift();
  EXPECT_EQ(FilesMovedAside(), 0);
  // The 1500 set while the folder refused writes must still be pending, since Save succeeds here
  // without a new Open or another SetInt. The relaunch then shows that it reached the file.
  EXPECT_TRUE(PlayerPrefs::Save());
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), 1500);
}

// Root is not stopped by modes, but the immutable flag stops even writes through the memory map
// SQLite keeps of the write-ahead log's index: a save or a close must fail, not kill the game.
TEST_F(StoreTrouble, AStoreFrozenWhileOpenRefusesSavesAndClosesKeepingWhatWasCommitted) {
  // The log and its index are listed with the main file because in write-ahead mode a commit
  // writes to those two, not to save.db.
  const std::vector<std::string> files = {"save.db", "save.db-wal", "save.db-shm"};
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("PlayerCoinCount", 1234);
  ASSERT_TRUE(PlayerPrefs::Save());
  {
    ReadOnlyFolder frozen(dir, files);
    if (!frozen.Immutable()) GTEST_SKIP() << "the immutable flag cannot be set here (not root, or a file system without it)";
    LogCapture log;
    PlayerPrefs::SetInt("PlayerCoinCount", 1500);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be saved right now"));
    frozen.Lift();
    EXPECT_TRUE(PlayerPrefs::Save());
  }
  {
    ReadOnlyFolder frozen(dir, files);
    // This leaves 1600 unsaved when Close runs under the freeze. Close must return and log the
    // loss, so the capture has to be in place before the call.
    PlayerPrefs::SetInt("PlayerCoinCount", 1600);
    LogCapture log;
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be saved"));
  }
  ASSERT_TRUE(PlayerPrefs::Open(path));
  // The commits were 1234 and then, after the first freeze was lifted, 1500. The 1600 never
  // reached the file, so it must not show up here.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), 1500) << "the last commit before the close";
  EXPECT_EQ(FilesMovedAside(), 0);
}

TEST_F(StoreTrouble, AStoreThatReadsButCannotBeWrittenIsKeptAsideAndItsValuesSeedAFreshOne) {
  struct Case {
    const char* what;
    // Damages the closed store's bytes.
    void (*damage)(std::string& bytes);
  };
  // Byte 18 of an SQLite file is the format version needed for writing. SQLite writes versions 1
  // and 2, so a 3 leaves the file readable but read-only. The second case searches for key and
  // value joined, as they stand in the table's row, so the flip misses the index entry; it turns
  // the P into a Q.
  const Case cases[] = {
      {"a header byte that forbids writing", [](std::string& bytes) { bytes[18] = 3; }},
      // The table's copy of a key no longer matches its index entry: reads pass, the integrity
      // check does not, and every write of that row fails as malformed.
      {"a key flipped in the table", [](std::string& bytes) { bytes[bytes.find("PlayerCoinCount1234")] ^= 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder; otherwise the file moved aside by the first case
    // would make the second count 2 instead of 1.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteProgress();
    std::string bytes;
    {
      // WriteProgress has closed the store, and SQLite folds the log into the main file when the
      // last connection closes, so save.db alone holds all the values. The inner scope closes the
      // stream before the file is rewritten.
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    // The temporary stream is closed at the end of this statement, so the damaged bytes are on
    // disk before Open reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
    EXPECT_EQ(FilesMovedAside(), 1);
    ExpectProgress("seeded from the damaged store");
    PlayerPrefs::SetInt("PlayerCoinCount", 1500);
    EXPECT_TRUE(PlayerPrefs::Save());
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex"), 7) << "the seed was committed";
    // Still 1 after a second Open: had the fresh store failed the same check, a second file would
    // have been moved aside.
    EXPECT_EQ(FilesMovedAside(), 1) << "the fresh store is healthy";
    PlayerPrefs::Close();
  }
}

// A bit flipped in the key index: the quick check, the reads and the write probe pass over it,
// the integrity check does not. The store is kept aside and every value carried over to a fresh
// one, under the key the table holds (which a rebuilt index would have trusted as well).
TEST_F(StoreTrouble, ADamagedKeyIndexIsFoundAtOpenAndEveryValueCarriedOver) {
  WriteProgress();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The table's row is the key followed by its value; the index's entry is the key alone.
  size_t at = bytes.find("PlayerCoinCount");
  while (at != std::string::npos && bytes.compare(at, 19, "PlayerCoinCount1234") == 0) at = bytes.find("PlayerCoinCount", at + 1);
  ASSERT_NE(at, std::string::npos) << "the index entry of the key";
  bytes[at + 6] ^= 1;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "integrity_check")) << "the damage is named";
  EXPECT_EQ(FilesMovedAside(), 1);
  ExpectProgress("carried over");
  PlayerPrefs::SetInt("PlayerCoinCount", 1500);
  EXPECT_TRUE(PlayerPrefs::Save()) << "the key can be written again";
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("UILevelIndex"), 8);
  EXPECT_EQ(FilesMovedAside(), 1) << "the fresh store is healthy";
}

TEST_F(StoreTrouble, AStoreThatCannotBeCreatedSaysSoAndNeverClaimsASave) {
  // A regular file in the place of a folder stops the creation of save.db even for root, so this
  // case needs no permission modes and no skip.
  std::ofstream(dir / "file") << "a file where the data folder should be";
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open((dir / "file" / "save.db").string()));
  PlayerPrefs::SetInt("PlayerCoinCount", 3);
  EXPECT_FALSE(PlayerPrefs::Save());
  // The value stays readable in the session even though no save can succeed.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be saved right now"));
}

TEST_F(StoreTrouble, OnlyWholeNumbersReadAsNumbersAnythingElseIsTheDefaultAndNamesTheKey) {
  struct Case {
    int kind;  // as the store tags it: 0 int, 1 float
    std::string text;
  };
  // The texts cover a number with a tail, a fraction, a leading space, nothing at all, and
  // 99999999999, which is above the int maximum of 2147483647. The one with 5 << 20 = 5242880
  // sevens is there for the check on the length of log lines.
  const Case cases[] = {{0, "abc"}, {0, std::string(5 << 20, '7') + "x"}, {0, "3abc"}, {0, "3.7"}, {0, " 3"}, {0, ""},
                        {0, "99999999999"}, {1, "0.5x"}, {1, "half"}, {1, ""}};
  ASSERT_TRUE(PlayerPrefs::Open(path));
  // A first save creates the prefs table, which the direct inserts below need.
  PlayerPrefs::SetInt("seed", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    {
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      sqlite3_stmt* st = nullptr;
      // SetInt and SetFloat take numbers, so a malformed text can only be planted through SQLite.
      // OR REPLACE reuses the row of the case before.
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('Number', ?1, ?2)", -1, &st, nullptr);
      sqlite3_bind_int(st, 1, c.kind);
      sqlite3_bind_text(st, 2, c.text.data(), static_cast<int>(c.text.size()), SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The capture begins after Open, so the error that names the key has to come from the read
    // itself.
    LogCapture log;
    if (c.kind == 0) {
      // The default 42 is none of the numbers a lenient parse would give, such as 3 for "3abc" or
      // "3.7". In the same way 0.25 stands apart from the 0.5 in "0.5x".
      EXPECT_EQ(PlayerPrefs::GetInt("Number", 42), 42);
    } else {
      EXPECT_EQ(PlayerPrefs::GetFloat("Number", 0.25f), 0.25f);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Number"));
    for (const LogLine& line : log.Lines()) EXPECT_LT(line.text.size(), 300u) << "a long text is not copied into the log";
    PlayerPrefs::Close();
  }
}
