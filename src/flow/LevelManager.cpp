#include "flow/LevelManager.h"

#include <string>

#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

void LevelManager::Init() { LevelData::InitDatas(); }

const SavedLevelData& LevelManager::GetCurrentLevelData() const {
  return *levelDatas.at(static_cast<size_t>(LevelData::LevelQueueArray.at(static_cast<size_t>(LevelData::currentLevelIndex))));
}

bool LevelManager::HasCurrentLayout() const {
  auto position = static_cast<size_t>(LevelData::currentLevelIndex);
  if (position < LevelData::LevelQueueArray.size() && static_cast<size_t>(LevelData::LevelQueueArray[position]) < levelDatas.size()) {
    return true;
  }
  Log::Error("No layout for queue position " + std::to_string(LevelData::currentLevelIndex) + " (" + std::to_string(levelDatas.size()) +
             " layouts loaded); the level is not loaded.");
  return false;
}

void LevelManager::LoadLevel(int sceneBuildIndex) {
  SetMainSceneElements(true);
  if (!HasCurrentLayout()) return;
  std::shared_ptr<AsyncOperation> unload;
  if (currentLevelScene && currentLevelScene->isLoaded()) unload = SceneManager::UnloadSceneAsync(currentLevelScene);
  auto load = SceneManager::LoadSceneAsync(sceneBuildIndex, LoadSceneMode::Additive);
  StartLoading(std::move(unload), std::move(load));
}

void LevelManager::LevelSuccess() { LoadNextLevel(); }

void LevelManager::LevelFail() { LoadLevel(kLevelSceneIndex); }

void LevelManager::LoadNextLevel() {
  SetMainSceneElements(true);
  if (!currentLevelScene || !currentLevelScene->isLoaded()) {
    Log::Error("CurrentScene equals Null or currentScene  is not Loaded");
    return;
  }
  if (!HasCurrentLayout()) return;
  auto unload = SceneManager::UnloadSceneAsync(currentLevelScene);
  auto load = SceneManager::LoadSceneAsync(kLevelSceneIndex, LoadSceneMode::Additive);
  StartLoading(std::move(unload), std::move(load));
}

void LevelManager::StartLoading(std::shared_ptr<AsyncOperation> unload, std::shared_ptr<AsyncOperation> load) {
  // The scene operations already queued go on; only the routine that follows them is replaced.
  if (loading_) StopRoutine(loading_);
  loading_ = StartRoutine(Loading(std::move(unload), std::move(load)));
}

Routine LevelManager::Loading(std::shared_ptr<AsyncOperation> unload, std::shared_ptr<AsyncOperation> load) {
  SetMainSceneElements(true);
  SetFill(0.0f);
  while ((load && !load->isDone()) || (unload && !unload->isDone())) {
    SetFill(load ? load->progress() : 0.0f);
    co_await NextFrame{};
  }
  // Index 0 is the main scene; the previous level scene is gone by now.
  currentLevelScene = SceneManager::sceneCount() > 1 ? SceneManager::GetSceneAt(1) : nullptr;
  SetFill(1.0f);
  SetMainSceneElements(false);
  loading_ = RoutineHandle{};
}

void LevelManager::SetFill(float amount) {
  if (barFront) barFront->fillAmount = amount;
}

void LevelManager::SetMainSceneElements(bool isOpen) {
  for (const Ref<GameObject>& elem : mainSceneElems) {
    if (elem) elem->SetActive(isOpen);
  }
}
