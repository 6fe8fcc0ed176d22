// The copy of the log in a file: a disk that fills up and has room again, a link planted in its
// place, and its cap.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "TempFolder.h"
#include "platform/app/LogFile.h"
#include "platform/core/Log.h"

namespace {
// While it lives, no file of this process grows past `bytes`, as on a full disk: writes past it
// fail (EFBIG) instead of raising the signal that would end the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int);
};
}  // namespace

TEST_F(TempFolderTest, ALogFileThatRanOutOfRoomWritesTheLinesThatComeOnceThereIsRoomAgain) {
  const std::string path = (dir / "runaway.log").string();
  {
    LogFile file(path);
    Log::Info("before the disk filled");
    {
      FileSizeLimit full(std::filesystem::file_size(path));
      Log::Info("while the disk is full");
    }
    Log::Info("once there is room again");
  }
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  // Each line after its time stamp.
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
  EXPECT_EQ(std::regex_replace(text.str(), stamp, ""), "[info] before the disk filled\n[info] once there is room again\n");
}

// Where the log goes, someone may have put a link to a file of the player's: the link moves
// aside with the earlier runs and the file it points to is left alone.
TEST_F(TempFolderTest, ALogFileNeverWritesThroughALinkPlantedInItsPlace) {
  { std::ofstream(dir / "precious") << "the player's file\n"; }
  std::filesystem::create_symlink(dir / "precious", dir / "runaway.log");
  {
    LogFile file((dir / "runaway.log").string());
    Log::Info("a line of this run");
  }
  std::stringstream precious;
  precious << std::ifstream(dir / "precious").rdbuf();
  EXPECT_EQ(precious.str(), "the player's file\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "runaway.log"));
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, std::filesystem::status(dir / "runaway.log").permissions())
      << "the log is the player's alone";
}

// A run that logs without end fills its file up to the cap, says so at the end, and no further.
TEST_F(TempFolderTest, ALogFileStopsAtItsCapAndSaysSo) {
  const std::string path = (dir / "runaway.log").string();
  {
    LogFile file(path);
    const std::string line(1000, 'x');
    Log::SetMuted(true);  // the file's lines, not the terminal's
    for (std::size_t written = 0; written < LogFile::kMaxBytes + 10000; written += line.size()) {
      Log::Debug(line);
      Log::Info(line);
    }
    Log::SetMuted(false);
  }
  EXPECT_LE(std::filesystem::file_size(path), LogFile::kMaxBytes + 200);
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_NE(text.str().find("[warning] The log file is full"), std::string::npos);
  EXPECT_EQ(text.str().find("[debug]"), std::string::npos) << "below its level";
}
