// Replacing a file whole: a writer killed at any moment leaves the old file or the new one, and
// folders made on the way are the player's alone.
#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "TempFolder.h"

namespace {
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(TempFolderTest, AWriterKilledMidWriteLeavesTheOldFileOrAWholeNewOne) {
  const std::string path = (dir / "settings.json").string();
  const std::string old = "{\"old\": true}\n";
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(path, old, error)) << error;
  // Large, so a kill lands inside a write far more often than between two.
  auto version = [](int n) { return std::string(4 << 20, static_cast<char>('a' + n % 26)); };
  for (int kill = 0; kill < 6; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string why;
      for (int n = 0;; ++n) AtomicFile::Write(path, version(n), why);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * kill));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = Read(path);
    const bool whole = now == old || (now.size() == version(0).size() && now.find_first_not_of(now[0]) == std::string::npos);
    EXPECT_TRUE(whole) << "kill " << kill << ": " << now.size() << " bytes, a mix";
  }
}

TEST_F(TempFolderTest, MissingFoldersAreMadePrivateAndAFailedWriteNamesTheFile) {
  const std::filesystem::path nested = dir / "config/runaway/settings.json";
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(nested.string(), "{}\n", error)) << error;
  for (const auto& folder : {dir / "config", dir / "config/runaway"}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  { std::ofstream(dir / "file") << "x"; }
  EXPECT_FALSE(AtomicFile::Write((dir / "file/settings.json").string(), "{}", error));
  EXPECT_NE(error.find((dir / "file").string() + ": the folder cannot be made (Not a directory)"), std::string::npos) << error;
  // A name taken by a folder cannot be replaced: the folder stays, and no temporary file is left.
  std::filesystem::create_directories(dir / "taken/inside");
  EXPECT_FALSE(AtomicFile::Write((dir / "taken").string(), "{}", error));
  EXPECT_NE(error.find("the new file cannot take its name"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken/inside"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 3) << "config, file and taken";
}
