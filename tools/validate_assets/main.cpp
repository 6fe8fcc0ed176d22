// Checks an assets folder the way the game reads it: every chaser tuning and every layout
// parses, every tuning a layout names exists, every per-kind trap parameter list matches its
// traps, and no layout needs more platform tiles than the level scene holds.
//
//   validate_assets <assets-folder>
#include <cstdio>
#include <string>

#include "content/LevelScene.h"
#include "flow/LayoutFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets-folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  std::vector<std::shared_ptr<const SavedLevelData>> layouts;
  std::string error;
  if (!LayoutFile::ReadAll(folder, layouts, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (const auto& layout : layouts) {
    if (layout->platformQuadCount > LevelScene::kPlatformTiles) {
      std::fprintf(stderr, "%s/layouts/%s.json: field 'platformQuadCount': %d tiles, the level scene holds %d\n", folder.c_str(),
                   layout->name.c_str(), layout->platformQuadCount, LevelScene::kPlatformTiles);
      return 1;
    }
  }
  std::printf("%zu layouts OK\n", layouts.size());
  return 0;
}
