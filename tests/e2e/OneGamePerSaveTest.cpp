// One game per save: a second game started on a data folder a running game uses says the save
// is in use and fails, and leaves the first game's save and log alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameProcess.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "reliability/StoreSnapshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(OneGamePerSave, ASecondGameOnTheSameDataFolderRefusesAndTheFirstKeepsItsProgress) {
  TempFolder dir;
  const fs::path data = dir / "data", script = dir / "coins.txt";
  // Coins early, then the game plays on until it is asked to quit.
  std::ofstream(script) << "0.2 key f1\n";
  GameProcess first({TestPaths::BinaryDir() + "/runaway", "--headless", "--script", script.string(), "--data-dir", data.string()});
  ASSERT_TRUE(first.ReadUntil("coins credited and saved", 2min)) << "waited for the first game's coins:\n" << first.output();

  GameProcess second({TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--data-dir", data.string()});
  second.ReadUntil("", 2min);  // to its end
  const int status = second.Kill();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the second game ran on:\n" << second.output();
  EXPECT_NE(second.output().find("is in use by another game"), std::string::npos) << second.output();

  const int firstStatus = first.Quit(2min);
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << first.output();
  EXPECT_EQ(ReadStore((data / "runaway.db").string()).Int("PlayerCoinCount", 0), 100);
  std::ifstream log(data / "runaway.log");
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("coins credited and saved"), std::string::npos) << "the first game's log was replaced:\n" << text;
}
