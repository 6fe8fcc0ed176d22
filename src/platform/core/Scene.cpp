/*
 * Finds a scene's root objects by scanning all objects of the current engine, so each call,
 * rootCount included, repeats the scan.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : Engine::Current().objects()) {
    if (go->scene() == this && !go->transform()->parent() && !go->IsDestroying()) roots.push_back(go.get());
  }
  return roots;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
