#include <iostream>

#include "autoplay/AutoplayBot.h"
#include "content/LayoutCapture.h"
#include "content/MainScene.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/Launcher.h"

int main(int argc, char** argv) {
  static AutoplayBot bot;
  GameContent content;
  content.registerScenes = [] { MainScene::Register(); };
  content.beforeBoot = [](const AppOptions& options) {
    MainScene::withDeveloperKeys = !options.script.empty();
    MainScene::chosenLayout = options.layout;
    if (options.autoplay) {
      bot.levels = options.levels;
      bot.once = options.layout >= 0;
      FrameDriver::SetInputSource([] { bot.Pump(); });
    }
    return -1;
  };
  content.captureLayout = [](const std::string& arrangement, const std::string& layout) {
    std::string error;
    if (LayoutCapture::CaptureFile(arrangement, layout, error)) return 0;
    std::cerr << "runaway: " << error << "\n";
    return 1;
  };
  return Launcher::Main(argc, argv, content, RUNAWAY_VERSION);
}
