/*
 * Fills a GameContent with callbacks and hands it to Launcher::Main, whose result is the exit
 * code. The callbacks share one GameFlags object: addFlags ties it to the command line, and the
 * later ones read from it whether to capture a layout, play a chosen layout or let the bot play.
 */
#include <iostream>

#include "RunawayCommit.h"
#include "autoplay/AutoplayBot.h"
#include "content/AppIcon.h"
#include "content/GameFlags.h"
#include "content/LayoutCapture.h"
#include "content/MainScene.h"
#include "flow/ProgressReport.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/Launcher.h"
#include "platform/core/AssetPaths.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer builds' leak check at exit crashes on the dynamic TLS of Mesa's dlopen'ed
// driver libraries when it tracks __tls_get_addr (this GCC's runtime misreads their slots).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  // Static, so the captureless lambdas below can reach both objects, including the input source
  // that pumps the bot.
  static AutoplayBot bot;
  static GameFlags game;
  GameContent content;
  content.addFlags = [](CommandLine& flags) { game.AddTo(flags, AssetPaths::Resolve("layouts")); };
  content.paintIcon = AppIcon::Paint;
  content.registerScenes = [] { MainScene::Register(); };
  content.trialRun = [] { return game.autoplay || game.layout >= 0; };
  content.playsItself = [] { return game.autoplay; };
  content.runFlags = [] { return game.layout >= 0 ? "--layout " + std::to_string(game.layout) : std::string(); };
  content.beforeStart = [](const AppOptions& options) {
    std::string error;
    // Only a run without a capture checks the assets. A capture run returns 0 when the file is
    // written, or prints the error and returns 1.
    if (game.capture.empty()) {
      error = MainScene::MissingAssets();
      if (error.empty()) return -1;
      return Launcher::Refuse(1, error, "The game's files are incomplete: install the game again.", options);
    }
    if (LayoutCapture::CaptureFile(game.capture, game.captureOut, error)) return 0;
    std::cerr << "runaway: " << error << "\n";
    return 1;
  };
  content.beforeBoot = [](AppOptions& options) {
    MainScene::withDeveloperKeys = options.scripted;
    MainScene::chosenLayout = game.layout;
    // Under autoplay the level count goes to the bot instead, so this stays 0.
    ProgressReport::quitAfterResults = game.autoplay ? 0 : game.levels;
    if (game.autoplay) {
      bot.levels = game.levels;
      bot.once = game.layout >= 0;
      bot.human = game.human;
      bot.finger.reactionTime = game.reaction;
      FrameDriver::SetInputSource([] { bot.Pump(); });
    }
    return -1;
  };
  return Launcher::Main(argc, argv, content, RUNAWAY_VERSION " (commit " RUNAWAY_COMMIT ")");
}
