#pragma once
// The game's entry: parses flags, opens the save store, registers the content's scenes, boots
// the main scene and runs the right application. main() is one call to Launcher::Main.
#include <functional>
#include <string>

#include "platform/app/AppOptions.h"

struct GameContent {
  /// Registers the scene builders (build index 0 is the main scene).
  std::function<void()> registerScenes;
  /// Optional: runs with the options before the main scene loads (seeds the autoplay bot,
  /// handles game-only flags...). Returns an exit code to stop there, or -1.
  std::function<int(const AppOptions&)> beforeBoot;
  /// Optional: captures an arrangement file into a layout file (--capture, --out) instead of
  /// running the game, with no window, save store or scene. Returns the exit code.
  std::function<int(const std::string& arrangement, const std::string& layout)> captureLayout;
};

class Launcher {
 public:
  static int Main(int argc, char** argv, const GameContent& content, const std::string& version);
  /// The save file for the options: <data-dir>/runaway.db, or the platform's pref path.
  static std::string SaveFilePath(const AppOptions& options);
};
