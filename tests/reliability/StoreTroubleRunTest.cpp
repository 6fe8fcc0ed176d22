// The bot plays on while its store is made unusable in the middle of a run, then usable again:
// locked by another process, frozen read-only, or on a full disk. The game must keep playing,
// say that the store cannot be saved, never say it saved while it could not, commit once the
// store is back, and leave a whole store holding the progress it last said it saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "ReadOnlyFolder.h"
#include "StoreSnapshot.h"
#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kProgressSaved = "Progress saved: ";
constexpr const char* kSavedAgain = " saved again after ";
// The autoplay bot's line for each level result.
constexpr const char* kLevelResult = " chasers knocked out";

// One way to make the store unusable. Prepare comes before the game starts, Begin once it has
// saved; each returns why this machine cannot make the trouble, or nothing. End brings the
// store back; so does the destructor, whatever the test did.
class Trouble {
 public:
  virtual ~Trouble() = default;
  virtual std::string Prepare(const fs::path& /*data*/) { return ""; }
  virtual std::string Begin(const fs::path& data) = 0;
  virtual void End() = 0;
  /// Whether the game must stand still outside any save while Begin makes the trouble.
  virtual bool BetweenSaves() const { return false; }
};

// Another process holds the write lock. In WAL mode EXCLUSIVE takes the same lock as IMMEDIATE:
// the game still reads, but none of its saves commits (a plain BEGIN would not stop them).
class HeldLock : public Trouble {
 public:
  ~HeldLock() override { End(); }
  std::string Begin(const fs::path& data) override {
    sqlite3_open((data / "runaway.db").c_str(), &db_);
    // The game may be in the middle of a save.
    sqlite3_busy_timeout(db_, 5000);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    return "";
  }
  void End() override {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The folder and the store's files, the game's open ones included, refuse every write. They are
// frozen while the game stands still between two saves: a commit cut in two by the freeze still
// kills the game (SQLite writes its WAL index through a memory map, and a write to the map of a
// file frozen meanwhile is a SIGBUS).
class Frozen : public Trouble {
 public:
  bool BetweenSaves() const override { return true; }
  std::string Prepare(const fs::path& data) override {
    fs::create_directories(data);
    return ReadOnlyFolder(data).Immutable() ? "" : kCannot;
  }
  std::string Begin(const fs::path& data) override {
    folder_.emplace(data, std::vector<std::string>{"runaway.db", "runaway.db-wal", "runaway.db-shm"});
    if (folder_->Immutable()) return "";
    folder_.reset();
    return kCannot;
  }
  void End() override { folder_.reset(); }

 private:
  static constexpr const char* kCannot =
      "the immutable flag cannot be set here (it needs root and a file system that has it), and file modes do not stop open files";
  std::optional<ReadOnlyFolder> folder_;
};

// The data folder on a small file system of its own, filled up by another file.
class FullDisk : public Trouble {
 public:
  ~FullDisk() override {
    End();
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
  }
  std::string Prepare(const fs::path& data) override {
    fs::create_directories(data);
    if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0) {
      return std::string("a small file system cannot be mounted here (") + std::strerror(errno) + "; it needs root or CAP_SYS_ADMIN)";
    }
    mounted_ = data;
    return "";
  }
  std::string Begin(const fs::path& data) override {
    filler_ = data / "filler";
    int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(1 << 16, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC) << "filling " << filler_ << ": " << std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return "";
  }
  void End() override {
    if (filler_.empty()) return;
    std::error_code ec;
    fs::remove(filler_, ec);
    filler_.clear();
  }

 private:
  fs::path mounted_, filler_;
};

template <class T>
std::unique_ptr<Trouble> Make() {
  return std::make_unique<T>();
}

struct Case {
  const char* name;
  std::unique_ptr<Trouble> (*make)();
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StoreTroubleRun : public ::testing::TestWithParam<Case> {};

// Stops the game at a moment it holds no write transaction on `store`: another connection can
// take the write lock at once. False when the game has ended.
bool PauseBetweenSaves(GameProcess& game, const std::string& store) {
  for (;;) {
    if (!game.Pause()) return false;
    sqlite3* db = nullptr;
    bool idle = sqlite3_open(store.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (idle) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (idle) return true;
    game.Resume();
    game.ReadUntil("", std::chrono::milliseconds(1));
  }
}

// The level and coins of the last "Progress saved" line, or nothing.
std::optional<std::pair<int, int>> LastSaved(const std::string& output) {
  static const std::regex saved("Progress saved: level (\\d+), (\\d+) coins \\(");
  std::optional<std::pair<int, int>> last;
  for (std::sregex_iterator it(output.begin(), output.end(), saved), end; it != end; ++it) {
    last = {std::stoi((*it)[1]), std::stoi((*it)[2])};
  }
  return last;
}
}  // namespace

TEST_P(StoreTroubleRun, TheGamePlaysOnSaysItCannotSaveAndCommitsOnceTheStoreIsBack) {
  TempFolder dir;
  const fs::path data = dir / "data";
  const std::string store = (data / "runaway.db").string();
  std::unique_ptr<Trouble> trouble = GetParam().make();
  if (std::string why = trouble->Prepare(data); !why.empty()) GTEST_SKIP() << why;
  GameProcess game({TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--levels", "1000", "--seed", "1", "--data-dir", data.string()});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.ReadUntil(kProgressSaved, GameProcess::kHangLimit)) << "waited for the game's first \"" << kProgressSaved << "\":\n" << game.output();

  const size_t began = game.output().size();
  if (trouble->BetweenSaves()) {
    ASSERT_TRUE(PauseBetweenSaves(game, store)) << "the game ended before the trouble began:\n" << game.output();
  }
  const std::string why = trouble->Begin(data);
  game.Resume();
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_FALSE(HasFailure());
  const std::string cannotSave = "Preference store " + store + " cannot be saved right now";
  ASSERT_TRUE(game.ReadUntil(cannotSave, GameProcess::kHangLimit, began))
      << "waited for \"" << cannotSave << "\" (wait status " << game.Kill() << "):\n" << game.output().substr(began);
  const size_t bit = game.output().find(cannotSave, began);
  ASSERT_TRUE(game.ReadUntil(kLevelResult, GameProcess::kHangLimit, bit))
      << "waited for a level result (\"" << kLevelResult << "\") while the store was unusable:\n" << game.output().substr(began);
  // Everything written while the store was unusable, before it comes back: the game stands
  // still while the trouble ends.
  ASSERT_TRUE(game.Pause()) << "the game ended while the store was unusable:\n" << game.output().substr(began);
  const size_t ended = game.output().size();
  trouble->End();
  game.Resume();
  const std::string during = game.output().substr(bit, ended - bit);
  EXPECT_EQ(during.find(kProgressSaved), std::string::npos) << "a save claimed while the store was unusable:\n" << during;
  EXPECT_EQ(during.find(kSavedAgain), std::string::npos) << "a save claimed while the store was unusable:\n" << during;

  // The game retries every second of play: the commit comes long before the bot's next level
  // ends.
  ASSERT_TRUE(game.ReadUntil(kSavedAgain, GameProcess::kHangLimit, ended))
      << "waited for \"" << kSavedAgain << "\" once the store was back:\n" << game.output().substr(bit);
  const size_t savedAgain = game.output().find(kSavedAgain, ended);
  EXPECT_EQ(game.output().substr(ended, savedAgain - ended).find(kLevelResult), std::string::npos)
      << "a level ended before the store was saved again:\n" << game.output().substr(ended);
  const int status = game.Quit(GameProcess::kHangLimit);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << ":\n" << game.output().substr(bit);
  const auto saved = LastSaved(game.output().substr(ended));
  ASSERT_TRUE(saved) << "no progress saved after the store came back:\n" << game.output().substr(bit);
  // The log of the run in the data folder, for a bug report, tells of the recovery too.
  std::stringstream log;
  log << std::ifstream(data / "runaway.log").rdbuf();
  EXPECT_NE(log.str().find(kSavedAgain), std::string::npos) << "runaway.log:\n" << log.str();
  const Snapshot after = ReadStore(store);
  EXPECT_EQ(after.integrity, "ok");
  EXPECT_EQ(after.Int("UILevelIndex", -1), saved->first);
  EXPECT_EQ(after.Int("PlayerCoinCount", -1), saved->second);
}

INSTANTIATE_TEST_SUITE_P(Troubles, StoreTroubleRun,
                         ::testing::Values(Case{"LockedByAnotherProcess", &Make<HeldLock>}, Case{"FrozenReadOnly", &Make<Frozen>},
                                           Case{"FullDisk", &Make<FullDisk>}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
