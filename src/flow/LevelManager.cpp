/*
 * Keeps the progress record in LevelData, which names a queue position, in step with the loaded
 * level scene. A load request first settles the record on a playable layout, then queues the scene
 * operations and starts Loading, a routine that polls them frame by frame and sets
 * currentLevelScene once they are done. SetLayouts has to run before the first load, since without
 * layouts no queue position is playable. A newer request replaces the running routine, whose
 * successor also removes the copies left by overtaken loads.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void LevelManager::Init() { LevelData::InitDatas(); }

void LevelManager::SetLayouts(std::vector<LayoutFile::Loaded> layouts) {
  levelDatas.clear();
  layoutErrors.clear();
  // A refused layout still takes a slot, as null, because the queue names layouts by index;
  // dropping it would shift every later one. The error is logged before it is moved out.
  for (LayoutFile::Loaded& layout : layouts) {
    if (!layout.data) Log::Error("Layout refused: " + layout.error);
    levelDatas.push_back(std::move(layout.data));
    layoutErrors.push_back(std::move(layout.error));
  }
}

const SavedLevelData& LevelManager::GetCurrentLevelData() const {
  // Two lookups: queue position to layout index, then index to layout. Both use at(), so a bad
  // position or index throws as well; a negative one becomes a huge size_t and fails the same
  // check.
  const auto& layout = levelDatas.at(static_cast<size_t>(LevelData::LevelQueueArray.at(static_cast<size_t>(LevelData::currentLevelIndex))));
  if (!layout) throw std::out_of_range("the layout of queue position " + std::to_string(LevelData::currentLevelIndex) + " was refused");
  return *layout;
}

const SavedLevelData* LevelManager::FindCurrentLevelData() const {
  const std::vector<int>& queue = LevelData::LevelQueueArray;
  const auto position = static_cast<size_t>(LevelData::currentLevelIndex);
  // The range test must come first, because Playable indexes the queue unchecked. A negative
  // position fails it too, having wrapped to a huge value.
  return position < queue.size() && Playable(position) ? levelDatas[static_cast<size_t>(queue[position])].get() : nullptr;
}

// The caller guarantees that queuePosition lies within the queue; only the layout index found
// there is checked.
bool LevelManager::Playable(size_t queuePosition) const {
  const auto layout = static_cast<size_t>(LevelData::LevelQueueArray[queuePosition]);
  return layout < levelDatas.size() && levelDatas[layout];
}

bool LevelManager::ReachPlayableLayout() {
  const std::vector<int>& queue = LevelData::LevelQueueArray;
  const int start = LevelData::currentLevelIndex;
  if (start < 0 || static_cast<size_t>(start) >= queue.size()) {
    CannotLoad("No layout for queue position " + std::to_string(start) + " (the queue has " + std::to_string(queue.size()) +
               " positions); the level is not loaded.");
    return false;
  }
  // Step 0 tries the current position itself, and the modulo wraps past the end, so each position
  // is tried once: with 5 positions and a start of 3 the order is 3, 4, 0, 1, 2.
  for (size_t step = 0; step < queue.size(); ++step) {
    const size_t position = (static_cast<size_t>(start) + step) % queue.size();
    if (!Playable(position)) continue;
    if (step > 0) {
      // The last skipped position is the one before the playable one, wrapping as well: with 5
      // positions, start 3 and position 1, the message names 3 to 0.
      const std::string skipped = step == 1 ? "Queue position " + std::to_string(start) + " skipped: its layout was"
                                            : "Queue positions " + std::to_string(start) + " to " +
                                                  std::to_string((position + queue.size() - 1) % queue.size()) +
                                                  " skipped: their layouts were";
      Log::Warning(skipped + " refused; playing position " + std::to_string(position) + ".");
      // Both current-layout getters read this index, so the level assembled next uses the layout
      // found here.
      LevelData::currentLevelIndex = static_cast<int>(position);
    }
    return true;
  }
  std::string why = "No level can be played: no layout of the level queue could be read.";
  // The first reason is enough to act on; the log has every one.
  auto reason = std::find_if(layoutErrors.begin(), layoutErrors.end(), [](const std::string& e) { return !e.empty(); });
  if (reason != layoutErrors.end()) why += "\n" + *reason;
  CannotLoad(why);
  return false;
}

void LevelManager::CannotLoad(const std::string& why) {
  Log::Error(why);
  // The callback is optional; the log and Application::Fail get the reason either way.
  if (showError) showError(why);
  Application::Fail(why);
}

void LevelManager::LoadLevel(int sceneBuildIndex) {
  SetMainSceneElements(true);
  // Checked before any scene operation, so when nothing can be played the present scene is left
  // alone and the loading screen stays up behind the error.
  if (!ReachPlayableLayout()) return;
  std::shared_ptr<AsyncOperation> unload;
  // On the first load there is nothing to unload; unload then stays null, which Loading accepts.
  if (currentLevelScene && currentLevelScene->isLoaded()) unload = SceneManager::UnloadSceneAsync(currentLevelScene);
  auto load = SceneManager::LoadSceneAsync(sceneBuildIndex, LoadSceneMode::Additive);
  StartLoading(std::move(unload), std::move(load));
}

void LevelManager::LevelSuccess() { LoadNextLevel(); }

// Goes through LoadLevel, which, unlike LoadNextLevel, does not insist on a level scene being
// loaded.
void LevelManager::LevelFail() { LoadLevel(kLevelSceneIndex); }

void LevelManager::LoadNextLevel() {
  SetMainSceneElements(true);
  if (!currentLevelScene || !currentLevelScene->isLoaded()) {
    Log::Error("CurrentScene equals Null or currentScene  is not Loaded");
    return;
  }
  if (!ReachPlayableLayout()) return;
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
  // Waits for both operations, though the bar follows the load alone. A null operation counts as
  // finished.
  while ((load && !load->isDone()) || (unload && !unload->isDone())) {
    SetFill(load ? load->progress() : 0.0f);
    co_await NextFrame{};
  }
  Scene* newest = nullptr;
  for (const auto& leftover : UnloadAllButNewestLevelScene(newest)) {
    while (!leftover->isDone()) co_await NextFrame{};
  }
  // Index 0 is the main scene; every other level scene is gone by now.
  currentLevelScene = newest;
  SetFill(1.0f);
  SetMainSceneElements(false);
  // Forgets the finished routine, so that the next StartLoading does not try to stop it.
  loading_ = RoutineHandle{};
}

std::vector<std::shared_ptr<AsyncOperation>> LevelManager::UnloadAllButNewestLevelScene(Scene*& newest) {
  std::vector<Scene*> levelScenes;
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene* scene = SceneManager::GetSceneAt(i);
    if (scene->buildIndex() == kLevelSceneIndex && scene->isLoaded()) levelScenes.push_back(scene);
  }
  // Takes the last match as the newest, which relies on SceneManager listing scenes in the order
  // they were loaded.
  newest = levelScenes.empty() ? nullptr : levelScenes.back();
  std::vector<std::shared_ptr<AsyncOperation>> unloads;
  // Unloading starts only after the scan, so the scene list is not changed while it is walked by
  // index.
  for (Scene* scene : levelScenes) {
    if (scene == newest) continue;
    if (auto op = SceneManager::UnloadSceneAsync(scene)) unloads.push_back(std::move(op));
  }
  return unloads;
}

// The bar is optional; without one, loading runs the same.
void LevelManager::SetFill(float amount) {
  if (barFront) barFront->fillAmount = amount;
}

void LevelManager::SetMainSceneElements(bool isOpen) {
  for (const Ref<GameObject>& elem : mainSceneElems) {
    if (elem) elem->SetActive(isOpen);
  }
}
