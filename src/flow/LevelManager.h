#pragma once
// Loads the level scene additively behind the loading screen, unloading the previous copy at
// the same time, and tells level assembly which layout the progress record points at.
#include <memory>
#include <vector>

#include "flow/SavedLevelData.h"
#include "framework/Singleton.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Image;
class Scene;

class LevelManager : public Singleton::Singleton<LevelManager> {
 public:
  /// The build index of the level scene.
  static constexpr int kLevelSceneIndex = 1;

  /// The loaded level scene; null until the first load has finished.
  Scene* currentLevelScene = nullptr;
  /// The loading screen's progress bar (a filled image) [fill 0..1].
  Ref<Image> barFront;
  /// Every layout, by layout index [at least 30 entries].
  std::vector<std::shared_ptr<const SavedLevelData>> levelDatas;
  /// The loading screen's objects, shown while a level scene loads.
  std::vector<Ref<GameObject>> mainSceneElems;

  /// Loads the progress record.
  void Init();
  /// The layout of the current queue position; throws std::out_of_range when levelDatas is
  /// too short for it.
  const SavedLevelData& GetCurrentLevelData() const;
  /// Shows the loading screen, unloads the loaded level scene (if any) and loads
  /// `sceneBuildIndex` additively.
  void LoadLevel(int sceneBuildIndex);
  /// After a won level (the record has already advanced): a fresh copy for the next layout.
  void LevelSuccess();
  /// After a lost level: the same layout again.
  void LevelFail();

 private:
  void LoadNextLevel();
  void SetMainSceneElements(bool isOpen);
  /// Follows the two operations (either may be absent) and hides the loading screen when both
  /// are done.
  Routine Loading(std::shared_ptr<AsyncOperation> unload, std::shared_ptr<AsyncOperation> load);
  void StartLoading(std::shared_ptr<AsyncOperation> unload, std::shared_ptr<AsyncOperation> load);
  void SetFill(float amount);
  /// False (logged) when no layout exists for the current queue position: a level scene
  /// could not be assembled, so the loading screen stays.
  bool HasCurrentLayout() const;

  RoutineHandle loading_;
};
