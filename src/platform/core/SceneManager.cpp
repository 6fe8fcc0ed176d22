/*
 * Gives scene loading a static front: builders go into the process-wide registry, while loads,
 * unloads and scene queries pass to the current engine.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  // Registering a build index again replaces its earlier name and builder.
  SceneRegistry::Entries()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return SceneRegistry::Entries().count(buildIndex) > 0; }

Scene* SceneManager::LoadScene(int buildIndex) { return Engine::Current().LoadSceneNow(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Engine::Current().LoadSceneAsync(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  return Engine::Current().UnloadSceneAsync(scene);
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto scenes = Engine::Current().LoadedScenes();
  // The bounds are tested before the cast to size_t, so -1 gives nullptr and not a huge offset.
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<size_t>(index)];
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
void SceneManager::SetActiveScene(Scene* scene) { Engine::Current().SetActiveScene(scene); }
