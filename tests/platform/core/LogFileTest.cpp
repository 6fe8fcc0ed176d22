// The copy of the log in the data folder when its disk fills up, then has room again.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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
  EXPECT_EQ(text.str(), "[info] before the disk filled\n[info] once there is room again\n");
}
