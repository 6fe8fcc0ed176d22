// The README's example runs, as a reader would paste them, against a player's save and
// settings: none of them may change a byte of either (the save, the log beside it, anything in
// the data folder, the settings file).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& file) { return (std::stringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str(); }

// Every file under `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = Slurp(e.path());
  }
  return files;
}

// The files that differ between two snapshots, or were added or removed.
std::string Changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string out;
  for (const auto& [name, bytes] : a) {
    if (auto it = b.find(name); it == b.end() || it->second != bytes) out += " " + name;
  }
  for (const auto& [name, bytes] : b) {
    if (!a.count(name)) out += " " + name;
  }
  return out;
}

struct ShellRun {
  int status;
  std::string output;
};
ShellRun Shell(const std::string& cmd) {
  ShellRun r{-1, ""};
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
  int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The lines of the README's shell blocks that run the game with flags, without their comments.
std::vector<std::string> ExampleRuns(const std::string& readme) {
  std::vector<std::string> runs;
  std::istringstream in(readme);
  bool inShell = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      inShell = !inShell && line == "```sh";
      continue;
    }
    if (!inShell) continue;
    line = line.substr(0, line.find(" #"));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const size_t play = line.find("scripts/play ");
    if (play != std::string::npos && line.find(" --", play) != std::string::npos) runs.push_back(line);
  }
  return runs;
}
}  // namespace

TEST(ReadmeExamples, LeaveASeededSaveAndSettingsUnchanged) {
  const std::string game = (fs::path(TestPaths::BinaryDir()) / "runaway").string();
  const std::vector<std::string> runs = ExampleRuns(Slurp(fs::path(__FILE__).parent_path() / "../../README.md"));
  ASSERT_GE(runs.size(), 4u) << "the README's examples were not found";

  const fs::path dir = fs::temp_directory_path() / ("runaway-readme-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "tmp");
  fs::create_directories(dir / "cwd");
  { std::ofstream(dir / "cwd/s.txt") << "0.5 down 540 700\n0.6 up 540 700\n"; }
  const std::string env = "cd '" + (dir / "cwd").string() + "' && env XDG_DATA_HOME='" + (dir / "home").string() + "' HOME='" +
                          (dir / "home").string() + "' XDG_CONFIG_HOME='" + (dir / "home/config").string() + "' TMPDIR='" +
                          (dir / "tmp").string() + "' ";
  // The player's settings, with a key of some later version and a window of the player's own.
  fs::create_directories(dir / "home/config/runaway");
  { std::ofstream(dir / "home/config/runaway/settings.json") << R"({"someday": 1, "window": {"width": 500, "height": 880}})"; }
  // The player's own game makes the save, wherever the game keeps it.
  ShellRun seed = Shell(env + "'" + game + "' --headless --frames 3 2>&1");
  ASSERT_EQ(seed.status, 0) << seed.output;
  const auto before = Snapshot(dir / "home");
  ASSERT_FALSE(before.empty()) << "the seeding run made no save";

  for (std::string run : runs) {
    run.replace(run.find("scripts/play"), std::string("scripts/play").size(), "'" + game + "'");
    // Short runs: whether a run uses the player's save is settled before its first frame.
    if (size_t frames = run.find(" --frames "); frames != std::string::npos) run.erase(frames, run.find(' ', frames + 10) - frames);
    run += " --frames 30";
    ShellRun r = Shell(env + run + " 2>&1");
    EXPECT_EQ(r.status, 0) << run << "\n" << r.output;
    EXPECT_EQ(Changed(before, Snapshot(dir / "home")), "") << run << " changed the player's data folder";
  }
  fs::remove_all(dir);
}
