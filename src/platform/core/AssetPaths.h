#pragma once
// Where the game's assets (layouts, chaser tunings, baked animation) are found at run time.
#include <string>

class AssetPaths {
 public:
  /// The assets folder: $RUNAWAY_ASSETS_DIR when set; otherwise the folder `assets` beside the
  /// executable, or beside its parent folder (test and benchmark programs sit one folder below
  /// the game). Empty when none exists.
  static std::string Root();
  /// `relative` inside the assets folder ("layouts/layout_00.json").
  static std::string Resolve(const std::string& relative);
};
