// Where the save lives: the folder "runaway" of an absolute $XDG_DATA_HOME or of ~/.local/share,
// the folder of earlier versions while it holds the only save, and folders made private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Launcher.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

// Checks how Launcher picks the save path from the environment, the options and the folders on
// disk, and which permissions it gives to folders it makes. The path test creates real files for
// each table row, because the choice between "runaway" and "Runaway" depends on what already
// exists. Both tests work under the fixture's temporary dir.
TEST_F(TempFolderTest, TheSaveFolderFollowsTheBaseDirectoryRulesAndKeepsAnEarlierSave) {
  const fs::path home = dir / "home", xdg = dir / "xdg";
  ScopedEnv homeVar("HOME", home.c_str());
  struct Case {
    const char* name;
    std::string xdg;                      // XDG_DATA_HOME; empty: unset
    std::vector<fs::path> existingSaves;  // made before the look-up
    fs::path expected;
  };
  const Case cases[] = {
      {"no variable", "", {}, home / ".local/share/runaway/runaway.db"},
      {"absolute", xdg.string(), {}, xdg / "runaway/runaway.db"},
      {"relative is ignored", "relative/data", {}, home / ".local/share/runaway/runaway.db"},
      {"an earlier save goes on", xdg.string(), {xdg / "Runaway/runaway.db"}, xdg / "Runaway/runaway.db"},
      {"earlier save under HOME", "", {home / ".local/share/Runaway/runaway.db"}, home / ".local/share/Runaway/runaway.db"},
      {"the new folder wins once it exists", xdg.string(), {xdg / "Runaway/runaway.db", xdg / "runaway/runaway.db"}, xdg / "runaway/runaway.db"},
  };
  for (const Case& c : cases) {
    // Both trees go before each row, since a save left by one row would change the path chosen for
    // the next.
    fs::remove_all(home);
    fs::remove_all(xdg);
    for (const fs::path& save : c.existingSaves) {
      fs::create_directories(save.parent_path());
      std::ofstream(save) << "a save";
    }
    ScopedEnv xdgVar("XDG_DATA_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    EXPECT_EQ(Launcher::SaveFilePath(AppOptions{}), c.expected.string()) << c.name;
  }
  AppOptions given;
  // A given data folder is used as it stands: the file lies directly in it, with no "runaway"
  // folder added and no look at the variables.
  given.dataDir = (dir / "given").string();
  EXPECT_EQ(Launcher::SaveFilePath(given), (dir / "given/runaway.db").string());
}

TEST_F(TempFolderTest, TheDataFolderIsMadeForThePlayerAlone) {
  const fs::path folder = dir / "share/runaway";
  // The call also creates what is missing: neither folder exists before it, and stat finds both
  // afterwards.
  ASSERT_EQ(Launcher::DataFolderProblem(folder.string()), "");
  // The parent is checked too, as it is created on the way and must be just as private.
  for (const fs::path& made : {dir / "share", folder}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries; 0700 leaves access to the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
}
