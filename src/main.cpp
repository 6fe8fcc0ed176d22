#include "platform/app/Launcher.h"
#include "platform/core/SceneManager.h"

int main(int argc, char** argv) {
  GameContent content;
  content.registerScenes = [] { SceneManager::Register(0, "Main", [](SceneSteps&) {}); };
  return Launcher::Main(argc, argv, content, RUNAWAY_VERSION);
}
