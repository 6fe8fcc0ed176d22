#include "platform/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string AssetPaths::Root() {
  if (const char* dir = std::getenv("RUNAWAY_ASSETS_DIR"); dir && *dir) return dir;
  std::error_code ec;
  fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  for (const fs::path& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
    if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  return {};
}

std::string AssetPaths::Resolve(const std::string& relative) { return (fs::path(Root()) / relative).string(); }
