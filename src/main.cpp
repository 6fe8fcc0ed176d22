#include "content/MainScene.h"
#include "platform/app/Launcher.h"

int main(int argc, char** argv) {
  GameContent content;
  content.registerScenes = [] { MainScene::Register(); };
  content.beforeBoot = [](const AppOptions& options) {
    MainScene::withDeveloperKeys = !options.script.empty();
    return -1;
  };
  return Launcher::Main(argc, argv, content, RUNAWAY_VERSION);
}
