#pragma once
// Scene registry and loading, by build index. Builders are registered once (by content);
// loads and unloads run inside the frame loop and are polled through their operation.
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder builder);
  static bool IsRegistered(int buildIndex);

  /// Loads at once, replacing every loaded scene (start-up).
  static Scene* LoadScene(int buildIndex);
  /// Starts a load; the scene's objects appear (and wake) when the operation is done.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  /// Loaded and loading scenes, in load order (not the persistent one).
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
};
