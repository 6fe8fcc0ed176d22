#pragma once
// The game's entry: parses flags, opens the save store, registers the content's scenes, boots
// the main scene and runs the right application. main() is one call to Launcher::Main.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/CommandLine.h"

struct GameContent {
  /// Optional: adds the game's flags (with their help lines) and their checks.
  std::function<void(CommandLine&)> addFlags;
  /// Optional: the window's icon, size × size RGBA8 pixels with the top row first.
  std::function<std::vector<uint8_t>(int size)> paintIcon;
  /// Registers the scene builders (build index 0 is the main scene).
  std::function<void()> registerScenes;
  /// Optional: runs once the flags are read, before any window, save store or scene (a tool run
  /// such as a layout capture). Returns an exit code to stop there, or -1.
  std::function<int(const AppOptions&)> beforeStart;
  /// Optional: true when the game's flags ask for a run that is not the player's own game (the
  /// bot, a chosen layout). Such a run, like one fed by an input script, keeps its save in a
  /// temporary folder, removed at the end, unless --data-dir names one.
  std::function<bool()> trialRun;
  /// Optional: true when the game's flags bring their own player (the bot), so a run without a
  /// display still has someone to play.
  std::function<bool()> playsItself;
  /// Optional: the game's flags that shape a run ("--layout 8"), kept in its replay and read
  /// again when the replay plays.
  std::function<std::string()> runFlags;
  /// Optional: runs with the options before the main scene loads (seeds the autoplay bot...). Returns an exit code to stop there, or -1.
  std::function<int(AppOptions&)> beforeBoot;
};

class Launcher {
 public:
  static int Main(int argc, char** argv, const GameContent& content, const std::string& version);
  /// The save file for the options: <data-dir>/runaway.db, else runaway.db in the folder
  /// "runaway" of $XDG_DATA_HOME (when absolute) or of ~/.local/share; the folder "Runaway" of
  /// earlier versions while it holds a save and "runaway" does not exist. Empty when neither
  /// variable names a place.
  static std::string SaveFilePath(const AppOptions& options);
  /// Where the player's own game keeps its log: "runaway" in $XDG_STATE_HOME (when absolute) or
  /// in ~/.local/state; empty when neither variable names a place.
  static std::string StateFolder();
  /// Takes into `options` what the loaded settings say of the window and the sound, where no
  /// flag has said otherwise.
  static void ApplySettings(AppOptions& options);
  /// A start-up that cannot go on: `what` went wrong on stderr and, for a windowed run on a
  /// display a player looks at, in a message box with `todo`. Returns `code`.
  static int Refuse(int code, const std::string& what, const std::string& todo, const AppOptions& options);
  /// Creates the data folder when it is missing; what keeps it from holding the save and the
  /// log ("is a file, not a folder"), or empty when it can.
  static std::string DataFolderProblem(const std::string& folder);

 private:
  /// Everything Main does; in a browser it returns once the frames go on (`started` set).
  static int Launch(int argc, char** argv, const GameContent& content, const std::string& version, bool& started);
};
