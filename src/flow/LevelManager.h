#pragma once
// Loads the level scene additively behind the loading screen, unloading the previous copy at
// the same time, and tells level assembly which layout the progress record points at. A
// refused layout is skipped: the queue goes on to the next position whose layout was read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/LayoutFile.h"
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
  /// Every layout, by layout index [at least 30 entries]; null for a refused one.
  std::vector<std::shared_ptr<const SavedLevelData>> levelDatas;
  /// Why each null entry of levelDatas was refused, by layout index.
  std::vector<std::string> layoutErrors;
  /// The loading screen's objects, shown while a level scene loads.
  std::vector<Ref<GameObject>> mainSceneElems;
  /// Shows why no level can be loaded where the player looks (the loading screen's message).
  std::function<void(const std::string&)> showError;

  /// Takes the layouts as read (LayoutFile::ReadEach); logs each refused one.
  void SetLayouts(std::vector<LayoutFile::Loaded> layouts);
  /// Loads the progress record.
  void Init();
  /// The layout of the current queue position; throws std::out_of_range when levelDatas is
  /// too short for it or the layout was refused.
  const SavedLevelData& GetCurrentLevelData() const;
  /// The layout of the current queue position, or null when there is none to play (no layouts
  /// yet, or every one refused): for onlookers that must not stop the game over it.
  const SavedLevelData* FindCurrentLevelData() const;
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
  /// Moves the progress record from a queue position whose layout was refused to the next one
  /// whose layout was read. False when there is none: the error is logged and shown, the
  /// loading screen stays and the application is told that the game cannot go on.
  bool ReachPlayableLayout();
  bool Playable(size_t queuePosition) const;
  void CannotLoad(const std::string& why);
  /// Once the newest load is in, any other copy of the level scene (the load of an earlier
  /// request, overtaken by this one) is unloaded; the operations to wait for.
  static std::vector<std::shared_ptr<AsyncOperation>> UnloadAllButNewestLevelScene(Scene*& newest);

  RoutineHandle loading_;
};
