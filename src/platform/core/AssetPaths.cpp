/*
 * Turns a relative asset name into a path by testing a fixed list of folders, afresh on each call.
 */
#include "platform/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
const char* AssetsVariable() {
  const char* dir = std::getenv("RUNAWAY_ASSETS_DIR");
  // A variable set to nothing counts as unset.
  return dir && *dir ? dir : nullptr;
}
}  // namespace

std::vector<std::string> AssetPaths::Candidates() {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  // Without a readable link to the executable, only the variable's folder is left to try.
  if (!ec) out.push_back((exeDir / RUNAWAY_INSTALLED_ASSETS).lexically_normal().string());
  if (const char* dir = AssetsVariable()) out.emplace_back(dir);
  if (!ec) {
    out.push_back((exeDir / "assets").string());
    out.push_back((exeDir.parent_path() / "assets").string());
  }
  return out;
}

std::string AssetPaths::Root() {
  const char* variable = AssetsVariable();
  std::error_code ec;
  for (const std::string& candidate : Candidates()) {
    if (fs::is_directory(candidate, ec) || (variable && candidate == variable)) return candidate;
  }
  return {};
}

// When no root is found, `relative` comes back unchanged, so it is looked up from the working
// directory.
std::string AssetPaths::Resolve(const std::string& relative) { return (fs::path(Root()) / relative).string(); }
