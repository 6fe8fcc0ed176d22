// Captures the authored arrangements into layouts, or checks that the layouts are exactly the
// captures of their arrangements (docs/arrangement-format.md).
//
//   layout_capture ARRANGEMENTS_DIR LAYOUTS_DIR          writes LAYOUTS_DIR/<name>.json per arrangement
//   layout_capture --check ARRANGEMENTS_DIR LAYOUTS_DIR  writes nothing; fails listing every layout
//                                                        that is not the capture of its arrangement
//
// The chaser tunings are those of the arrangements' assets folder (ARRANGEMENTS_DIR/../agents).
// All or nothing: when one arrangement fails, no layout is written.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/LayoutCapture.h"
#include "flow/LayoutFile.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Captured {
  fs::path arrangement;
  std::shared_ptr<SavedLevelData> layout;
};

// Every arrangement of the folder, captured; false (errors printed) when any fails.
bool CaptureAll(const fs::path& folder, std::vector<Captured>& out) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "%s: no such folder\n", folder.c_str());
    return false;
  }
  std::vector<fs::path> files = JsonFiles(folder);
  if (files.empty()) {
    std::fprintf(stderr, "%s: no arrangements (*.json)\n", folder.c_str());
    return false;
  }
  AgentObjectDataFile::Library tunings;
  std::string error;
  if (!AgentObjectDataFile::ReadFolder(LayoutCapture::TuningsFolder(folder.string()), tunings, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  const LayoutCapture capture(std::move(tunings));
  std::map<std::string, fs::path> byName;
  bool ok = true;
  for (const fs::path& file : files) {
    auto layout = capture.Capture(file.string(), error);
    if (!layout) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
    } else if (auto [it, added] = byName.emplace(layout->name, file); !added) {
      std::fprintf(stderr, "%s: field 'name': '%s' is also the name of %s\n", file.c_str(), layout->name.c_str(), it->second.c_str());
      ok = false;
    } else {
      out.push_back({file, std::move(layout)});
    }
  }
  return ok;
}

int Write(const std::vector<Captured>& captured, const fs::path& layouts) {
  std::error_code ec;
  fs::create_directories(layouts, ec);
  std::string error;
  for (const Captured& c : captured) {
    if (!LayoutFile::Write((layouts / (c.layout->name + ".json")).string(), *c.layout, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  std::printf("%zu layouts captured into %s\n", captured.size(), layouts.c_str());
  return 0;
}

// Writes the captures to a scratch folder with the same writer and compares bytes, so that a
// change of form shows as well as a change of content.
int Check(const std::vector<Captured>& captured, const fs::path& layouts) {
  const fs::path scratch = fs::temp_directory_path() / ("layout-capture-check-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  std::vector<std::string> stale;
  std::string error;
  std::vector<fs::path> expected;
  for (const Captured& c : captured) {
    const std::string name = c.layout->name + ".json";
    expected.push_back(layouts / name);
    if (!LayoutFile::Write((scratch / name).string(), *c.layout, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      fs::remove_all(scratch, ec);
      return 1;
    }
    auto committed = Contents(layouts / name);
    if (!committed) {
      stale.push_back((layouts / name).string() + ": missing (the capture of " + c.arrangement.string() + ")");
    } else if (*committed != Contents(scratch / name)) {
      stale.push_back((layouts / name).string() + ": differs from the capture of " + c.arrangement.string());
    }
  }
  fs::remove_all(scratch, ec);
  for (const fs::path& file : JsonFiles(layouts)) {
    if (std::find(expected.begin(), expected.end(), file) == expected.end()) {
      stale.push_back(file.string() + ": no arrangement captures it");
    }
  }
  if (!stale.empty()) {
    std::fprintf(stderr, "These layouts are not the captures of their arrangements (run scripts/capture-layouts):\n");
    for (const std::string& line : stale) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
  }
  std::printf("%zu layouts match their arrangements\n", captured.size());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args.front() == "--check";
  if (check) args.erase(args.begin());
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: %s [--check] ARRANGEMENTS_DIR LAYOUTS_DIR\n", argv[0]);
    return 2;
  }
  std::vector<Captured> captured;
  if (!CaptureAll(args[0], captured)) return 1;
  return check ? Check(captured, args[1]) : Write(captured, args[1]);
}
