// Paths the game reads or writes as plain files, given as something else: a FIFO (which would
// block the game for ever), a folder, a device node and a symbolic link. A flag naming one is
// refused before anything runs, with exit code 2 and the flag, the path and what it is; what the
// path names is left as it was. The remote configuration in the data folder is reported and
// the game plays on, as it does past a store or an event log that is a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "GameRun.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {
enum class Kind { Fifo, Folder, Device, Link };

struct Made {
  bool made;
  std::string what;  // the words of the game's message
};

// Makes `path` a thing of that kind; a device node needs root, a link points at `target`.
Made Make(Kind kind, const fs::path& path, const fs::path& target) {
  switch (kind) {
    case Kind::Fifo: return {::mkfifo(path.c_str(), 0600) == 0, "it is a FIFO"};
    case Kind::Folder: return {fs::create_directory(path), "it is a folder"};
    case Kind::Device: return {::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0, "it is a device"};
    case Kind::Link: return {(fs::create_symlink(target, path), true), "it is a symbolic link"};
  }
  return {false, ""};
}

std::string Text(const fs::path& file) { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); }

bool Still(Kind kind, const fs::path& path) {
  const fs::file_status s = fs::symlink_status(path);
  switch (kind) {
    case Kind::Fifo: return fs::is_fifo(s);
    case Kind::Folder: return fs::is_directory(s) && fs::is_empty(path);
    case Kind::Device: return fs::is_character_file(s);
    case Kind::Link: return fs::is_symlink(s);
  }
  return false;
}
}  // namespace

TEST(NotAFile, AFlagNamingAFifoAFolderADeviceOrALinkIsRefusedAndWhatItNamesLeftAlone) {
  const TempFolder dir("notafile");
  const fs::path target = dir / "target.txt", arrangement = dir / "arrangement.json";
  std::ofstream(target) << "the player's own file\n";
  std::ofstream(arrangement) << "{}\n";
  struct Flag {
    const char* name;
    std::string args;  // before the path
  };
  const Flag outputs[] = {{"--report", "--headless --frames 3 --report"},
                          {"--screenshot", "--frames 3 --screenshot"},
                          {"--audio-out", "--frames 3 --audio-out"},
                          {"--out", "--capture " + arrangement.string() + " --out"}};
  int n = 0;
  for (const Flag& flag : outputs) {
    for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device, Kind::Link}) {
      const fs::path path = dir / ("thing" + std::to_string(n++));
      const Made made = Make(kind, path, target);
      if (!made.made) continue;  // a device node needs root
      SCOPED_TRACE(std::string(flag.name) + ": " + made.what);
      const GameRun r = RunGame(flag.args + " " + path.string(), "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
      EXPECT_EQ(r.exitCode, 2) << r.output;
      EXPECT_NE(r.output.find(std::string(flag.name) + " " + path.string() + ": " + made.what), std::string::npos) << r.output;
      EXPECT_TRUE(Still(kind, path)) << "what the path names is left as it was";
      EXPECT_EQ(Text(target), "the player's own file\n") << "nothing written through the link";
    }
  }
  for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
    const fs::path path = dir / ("script" + std::to_string(n++));
    const Made made = Make(kind, path, target);
    if (!made.made) continue;
    SCOPED_TRACE("--script: " + made.what);
    const GameRun r = RunGame("--headless --script " + path.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(path.string() + ": "), std::string::npos) << r.output;
  }
}

TEST(NotAFile, ARemoteConfigurationThatIsNotAFileIsReportedAndTheGamePlaysOn) {
  for (Kind kind : {Kind::Fifo, Kind::Folder}) {
    const TempFolder dir("remote");
    const Made made = Make(kind, dir / "remote-config.json", dir / "none");
    ASSERT_TRUE(made.made);
    SCOPED_TRACE(made.what);
    GameProcess game({TestPaths::BinaryDir() + "/runaway", "--headless", "--frames", "100000", "--data-dir", dir.string()});
    EXPECT_TRUE(game.ReadUntil("remote-config.json: ", std::chrono::minutes(2))) << "waited for the report:\n" << game.output();
    const int status = game.Quit(std::chrono::minutes(2));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game played on and quit when asked:\n" << game.output();
    EXPECT_TRUE(Still(kind, dir / "remote-config.json"));
  }
}

// The store and the event log of the data folder are the game's own files: a link in their
// place is refused by name and neither it nor the player's file it names is touched, while a
// data folder that is itself reached through a link is used as any other.
TEST(NotAFile, ALinkInPlaceOfTheStoreOrTheEventLogIsRefusedAndWhatItNamesKept) {
  struct Case {
    const char* file;
    const char* message;  // what the log says of it
  };
  for (const Case c : {Case{"runaway.db", "Preference store "}, Case{"events.jsonl", "Event log "}}) {
    SCOPED_TRACE(c.file);
    const TempFolder dir("link");
    const fs::path data = dir / "data", target = dir / "elsewhere.txt", link = data / c.file;
    fs::create_directory(data);
    std::ofstream(target) << "the player's own file\n";
    fs::create_symlink(target, link);
    const GameRun r = RunGame("--headless --frames 30 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << "the game plays on:\n" << r.output;
    EXPECT_NE(r.output.find(c.message + link.string() + " cannot be "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("symbolic link"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link is left as it was";
    EXPECT_EQ(Text(target), "the player's own file\n") << "nothing written through the link";
  }
  const TempFolder dir("linkedfolder");
  fs::create_directory(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "data");
  const GameRun r = RunGame("--headless --frames 30 --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("symbolic link"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "real" / "runaway.db"))) << "the store is made in the folder the link names";
}
