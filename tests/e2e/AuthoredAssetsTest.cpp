// The authored assets as the validator and the built game see them: the shipped assets pass,
// and a broken file is reported with the file and the field named, by the validator (which
// fails) and by the game (which plays the other layouts, or fails when it can play none).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
std::string BinaryDir() {
  return TestPaths::BinaryDir();
}

class AuthoredAssets : public TempFolderTest {
 protected:
  void SetUp() override {
    // The game starts only with every folder the build makes; the validator reads two of them.
    for (const char* folder : {"agents", "layouts", "anim", "fonts"}) {
      fs::create_directories(dir / folder);
      fs::copy(fs::path(BinaryDir()) / "assets" / folder, dir / folder, fs::copy_options::recursive);
    }
  }

  struct Result {
    int status;
    std::string output;
  };
  // Runs a shell command line; its exit status and what it printed.
  static Result Shell(const std::string& cmd) {
    Result r{-1, ""};
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
    int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  Result Run() {
    std::string cmd = "'";
    cmd += (fs::path(BinaryDir()) / "validate_assets").string();
    cmd += "' '";
    cmd += dir.string();
    cmd += "' 2>&1";
    return Shell(cmd);
  }
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    fs::path path = dir / file;
    nlohmann::json j;
    {
      std::ifstream in(path);
      j = nlohmann::json::parse(in);
    }
    change(j);
    std::ofstream(path) << j.dump(2);
  }

  // The game with the assets of `dir`, for `frames` frames; what it printed.
  Result Game(int frames) {
    std::string cmd = "RUNAWAY_ASSETS_DIR='";
    cmd += dir.string();
    cmd += "' '";
    cmd += (fs::path(BinaryDir()) / "runaway").string();
    cmd += "' --headless --frames " + std::to_string(frames) + " --data-dir '";
    cmd += (dir / "data").string();
    cmd += "' 2>&1";
    return Shell(cmd);
  }
  // Three Door1 traps and no other: one more than the level scene's pool.
  // One Door1 trap more than a layout may hold.
  static void TooManyDoors(nlohmann::json& j) {
    for (const char* list : {"trapPosition", "trapRotation", "trapTypes", "door1TurnSpeed", "door2TurnSpeed", "rotatorTurnSpeed",
                             "rotatorTurnSpeedH", "wreckingBallAnimStart", "wreckingBallAnimSpeed"}) {
      j[list] = nlohmann::json::array();
    }
    for (int i = 0; i < 101; ++i) {
      j["trapPosition"].push_back({0.0, 1.5, 30.0 + 1.0 * i});
      j["trapRotation"].push_back({0.0, 0.0, 0.0});
      j["trapTypes"].push_back("Door1");
      j["door1TurnSpeed"].push_back(90.0);
    }
    j["trapCount"] = 101;
  }
  // One chaser more than a level plays within its frame budget, each a whole entry.
  static void TooManyChasers(nlohmann::json& j) {
    const nlohmann::json tuning = j["agentsData"][0];
    for (int i = j["agentsCount"]; i < 901; ++i) {
      j["agentsPosition"].push_back({-2.0 + i % 5, 1.5, 40.0 + 0.4 * i});
      j["agentsRotation"].push_back({0.0, 180.0, 0.0});
      j["agentsData"].push_back(tuning);
    }
    j["agentsCount"] = 901;
  }

};
}  // namespace

TEST_F(AuthoredAssets, TheValidatorPassesTheShippedAssets) {
  Result r = Run();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "30 layouts OK\n");
}

TEST_F(AuthoredAssets, TheValidatorFailsOnABrokenFileNamingTheFileAndTheField) {
  struct Case {
    std::string file;
    std::function<void(nlohmann::json&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"layouts/layout_12.json", [](nlohmann::json& j) { j["rotatorTurnSpeed"].push_back(90); }, "field 'rotatorTurnSpeed': has 2 entries"},
      {"layouts/layout_20.json", [](nlohmann::json& j) { j["agentsData"][3] = "phantom"; },
       "field 'agentsData[3]': no chaser tuning 'agents/phantom.json'"},
      {"layouts/layout_29.json", [](nlohmann::json& j) { j["platformQuadCount"] = 121; }, "field 'platformQuadCount': 121 tiles"},
      {"agents/hard.json", [](nlohmann::json& j) { j.erase("AgentMovementSpeed"); }, "field 'AgentMovementSpeed': missing"},
      {"layouts/layout_03.json", TooManyDoors, "field 'trapTypes[100]': 101 Door1 traps, a layout holds at most 100"},
      {"layouts/layout_29.json", TooManyChasers, "field 'agentsCount': 901 chasers, a layout holds at most 900"},
      {"layouts/layout_08.json", [](nlohmann::json& j) { j["buildingsPos"][0][0] = 1e30; },
       "field 'buildingsPos[0][0]': 1e+30 is outside the world (x from -250.0 to 250.0 m)"},
      {"layouts/layout_09.json", [](nlohmann::json& j) { j["agentsCount"] = 4294967304ull; },
       "field 'agentsCount': expected an integer from -2147483648 to 2147483647"},
  };
  for (const Case& c : cases) {
    fs::path original = dir / (c.file + ".bak");
    fs::copy_file(dir / c.file, original);
    Edit(c.file, c.change);
    Result r = Run();
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.output.find((dir / c.file).string() + ": " + c.message), std::string::npos) << r.output;
    fs::rename(original, dir / c.file);
  }
}

TEST_F(AuthoredAssets, TheGameReportsABrokenLayoutAndKeepsRunning) {
  Edit("layouts/layout_07.json", [](nlohmann::json& j) { j["trapTypes"] = {"Rotator"}; });
  Result r = Game(30);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find((dir / "layouts/layout_07.json").string() + ": field 'trapTypes': has 1 entries"), std::string::npos) << r.output;
}

TEST_F(AuthoredAssets, TheGameSkipsALayoutBeyondItsBoundsAtTheFirstPosition) {
  Edit("layouts/layout_00.json", TooManyDoors);
  Result r = Game(120);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find((dir / "layouts/layout_00.json").string() + ": field 'trapTypes[100]': 101 Door1 traps, a layout holds at most 100"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Queue position 0 skipped: its layout was refused; playing position 1."), std::string::npos) << r.output;
}

// Nobody watches a headless run: when no level can be loaded it ends, failing, with the reason.
TEST_F(AuthoredAssets, AHeadlessGameThatCanLoadNoLevelExitsFailingWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void()> breakAssets;
    std::string message;
  };
  const Case cases[] = {
      {"no layouts folder", [this] { fs::remove_all(dir / "layouts"); }, (dir / "layouts/layout_00.json").string() + ": cannot open the file"},
      {"a tuning every layout needs is broken", [this] { Edit("agents/hard.json", [](nlohmann::json& j) { j.erase("AgentRadius"); }); },
       (dir / "agents/hard.json").string() + ": field 'AgentRadius': missing"},
  };
  for (const Case& c : cases) {
    c.breakAssets();
    // Far more frames than a load takes: without the failure the run would end well, after them.
    Result r = Game(100000);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("runaway: No level can be played"), std::string::npos) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
  }
}
