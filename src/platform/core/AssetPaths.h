#pragma once
// Where the game's assets (layouts, chaser tunings, baked animation, fonts) are found at run time.
#include <string>
#include <vector>

class AssetPaths {
 public:
  /// The assets folder, the first of Candidates() that is a folder; $RUNAWAY_ASSETS_DIR, when
  /// set and reached, is taken even when it is not one, so a wrong one is reported by name.
  /// Empty when none is found.
  static std::string Root();
  /// Where Root() looks, in order: the installed data folder (compiled in, relative to the
  /// executable, so a staged or relocated install finds its own), $RUNAWAY_ASSETS_DIR, then the
  /// folder `assets` beside the executable or beside its parent folder (a build tree: test and
  /// benchmark programs sit one folder below the game).
  static std::vector<std::string> Candidates();
  /// `relative` inside the assets folder ("layouts/layout_00.json").
  static std::string Resolve(const std::string& relative);
};
