// The game's flags on the engine's command line: the layouts a --layout may name are those
// found in the layouts folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/GameFlags.h"
#include "platform/app/CommandLine.h"
#include "TempFolder.h"

// Registers the game's flags on a fresh command line over a small folder of layouts, parses
// argument lists and compares the chosen values or the exact error. The folder is read when the
// flags are added, so the layout files have to be there first, and both the usage text and the
// accepted range follow from it. Parsing returns an empty optional when it refuses.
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
    // -1 serves two ends in this table: the row is refused, and the layout field still holds the
    // value it has when no layout was chosen.
    EXPECT_EQ(flags.Parse(c.args, error).has_value(), c.layout >= 0) << c.args[0];
    EXPECT_EQ(error, c.says);
    EXPECT_EQ(game.layout, c.layout);
  }

  CommandLine flags;
  GameFlags game;
  game.AddTo(flags, (dir / "missing").string());
  std::string error;
  // With no layouts there is no range at all, so even 0 is refused.
  EXPECT_FALSE(flags.Parse({"--layout", "0"}, error));
  EXPECT_NE(error.find("holds no layouts"), std::string::npos) << error;
}

TEST(GameFlagsTest, AutoplayPicksTheBotOrTheHumanLikePlayerWithItsReactionTime) {
  const TempFolder dir;
  std::ofstream(dir / "layout_00.json") << "{}";
  struct Case {
    std::vector<std::string> args;
    bool human;
    float reaction;
    std::string says;  // the error; empty when the flags are taken
  };
  // The first two rows show that the optional word after --autoplay is not taken from a flag that
  // follows it: "--layout" is still read as a flag.
  const Case cases[] = {
      {{"--autoplay"}, false, 0.25f, ""},
      {{"--autoplay", "--layout", "0"}, false, 0.25f, ""},
      {{"--autoplay", "human", "--layout", "0"}, true, 0.25f, ""},
      {{"--autoplay=human", "--reaction", "0.4"}, true, 0.4f, ""},
      {{"--autoplay", "robot"}, false, 0.25f, "bad value 'robot' for --autoplay: expected human, or nothing for the bot"},
      {{"--autoplay", "human", "--reaction", "3"}, true, 0.25f, "bad value '3' for --reaction: expected seconds from 0 to 2"},
      {{"--autoplay", "--reaction", "0.4"}, false, 0.4f, "--reaction needs --autoplay human"},
  };
  for (const Case& c : cases) {
    CommandLine flags;
    GameFlags game;
    game.AddTo(flags, dir.string());
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_EQ(flags.Parse(c.args, error).has_value(), c.says.empty());
    EXPECT_EQ(error, c.says);
    // A refused row ends here, so its human and reaction columns are never compared.
    if (!c.says.empty()) continue;
    EXPECT_TRUE(game.autoplay);
    EXPECT_EQ(game.human, c.human);
    EXPECT_FLOAT_EQ(game.reaction, c.reaction);
  }
}
