// The game's flags on the engine's command line: the layouts a --layout may name are those
// found in the layouts folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/GameFlags.h"
#include "platform/app/CommandLine.h"
#include "TempFolder.h"

TEST(GameFlagsTest, TheLayoutRangeIsTheLayoutsFound) {
  const TempFolder dir;
  // A gap ends the range: layout_04 is not reached.
  for (const char* name : {"layout_00.json", "layout_01.json", "layout_02.json", "layout_04.json"}) std::ofstream(dir / name) << "{}";
  struct Case {
    std::vector<std::string> args;
    int layout;        // -1: refused
    std::string says;  // the error
  };
  const Case cases[] = {
      {{"--layout", "2"}, 2, ""},
      {{"--layout", "3"}, -1, "bad value '3' for --layout: expected a layout number from 0 to 2 (the layouts in " + dir.string() + ")"},
      {{"--capture", "a.json"}, -1, "--capture needs --out LAYOUT"},
  };
  for (const Case& c : cases) {
    CommandLine flags;
    GameFlags game;
    game.AddTo(flags, dir.string());
    EXPECT_NE(flags.Usage().find("play layout K (0-2) at every level"), std::string::npos) << flags.Usage();
    std::string error;
    EXPECT_EQ(flags.Parse(c.args, error).has_value(), c.layout >= 0) << c.args[0];
    EXPECT_EQ(error, c.says);
    EXPECT_EQ(game.layout, c.layout);
  }

  CommandLine flags;
  GameFlags game;
  game.AddTo(flags, (dir / "missing").string());
  std::string error;
  EXPECT_FALSE(flags.Parse({"--layout", "0"}, error));
  EXPECT_NE(error.find("holds no layouts"), std::string::npos) << error;
}
