// The authored assets as the validator and the built game see them: the shipped assets pass,
// and a broken file is reported with the file and the field named, by the validator (which
// fails) and by the game (which keeps running behind its loading screen).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
std::string BinaryDir() {
  const char* dir = std::getenv("RUNAWAY_BINARY_DIR");
  return dir ? dir : ".";
}

class AuthoredAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("runaway-validate-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    for (const char* folder : {"agents", "layouts"}) {
      fs::create_directories(dir / folder);
      fs::copy(fs::path(BinaryDir()) / "assets" / folder, dir / folder, fs::copy_options::recursive);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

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

  fs::path dir;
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
      {"layouts/layout_29.json", [](nlohmann::json& j) { j["platformQuadCount"] = 61; }, "field 'platformQuadCount': 61 tiles"},
      {"agents/hard.json", [](nlohmann::json& j) { j.erase("AgentMovementSpeed"); }, "field 'AgentMovementSpeed': missing"},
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
  std::string cmd = "RUNAWAY_ASSETS_DIR='";
  cmd += dir.string();
  cmd += "' '";
  cmd += (fs::path(BinaryDir()) / "runaway").string();
  cmd += "' --headless --frames 30 --data-dir '";
  cmd += (dir / "data").string();
  cmd += "' 2>&1";
  Result r = Shell(cmd);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find((dir / "layouts/layout_07.json").string() + ": field 'trapTypes': has 1 entries"), std::string::npos) << r.output;
}
