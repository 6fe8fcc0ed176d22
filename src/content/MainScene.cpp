#include "content/MainScene.h"

#include "content/DeveloperKeys.h"
#include "content/HudCanvas.h"
#include "content/LevelScene.h"
#include "content/LoadingScreen.h"
#include "content/ProgressReport.h"
#include "flow/GameManager.h"
#include "flow/LayoutFile.h"
#include "flow/LevelManager.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"

bool MainScene::withDeveloperKeys = false;
int MainScene::chosenLayout = -1;

void MainScene::Build(SceneSteps&) {
  // The report reads each frame's state before GameManager handles it, so it goes first.
  GameObject::Create("ProgressReport")->AddComponent<ProgressReport>();
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  BuildLevelManager();
  HudCanvas::Build();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  if (withDeveloperKeys) GameObject::Create("DeveloperKeys")->AddComponent<DeveloperKeys>();
}

void MainScene::BuildLevelManager() {
  // Apart from the loading screen, whose hiding must not stop the loading routine.
  auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  LoadingScreen* screen = LoadingScreen::Build();
  levels->barFront = screen->barFront;
  levels->mainSceneElems = {screen->gameObject()};
  std::string error;
  if (!LayoutFile::ReadAll(AssetPaths::Root(), levels->levelDatas, error)) {
    // Without its layouts no level can be assembled: say why, where the player looks.
    Log::Error("Layouts not loaded: " + error);
    screen->ShowError("The levels could not be loaded.\n" + error);
  } else if (chosenLayout >= 0 && static_cast<size_t>(chosenLayout) < levels->levelDatas.size()) {
    // Every queue position names the chosen layout, so it plays whoever plays and however
    // the level ends.
    auto chosen = levels->levelDatas[static_cast<size_t>(chosenLayout)];
    for (auto& data : levels->levelDatas) data = chosen;
  } else if (chosenLayout >= 0) {
    Log::Error("No layout " + std::to_string(chosenLayout) + " among the " + std::to_string(levels->levelDatas.size()) +
               " layouts; the queue plays.");
  }
}

void MainScene::Register() {
  SceneManager::Register(kBuildIndex, "Main", Build);
  LevelScene::Register();
}
