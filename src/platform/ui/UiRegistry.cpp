/*
 * Keeps plain pointers to canvases and event systems in the order they were added. It owns
 * neither, so each must be removed before it is destroyed.
 */
#include "platform/ui/UiRegistry.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

UiRegistry* UiRegistry::Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<UiRegistry>() : nullptr; }
UiRegistry& UiRegistry::Get() { return Engine::Current().System<UiRegistry>(); }

void UiRegistry::Add(Canvas* c) {
  // Removing first prevents duplicates and puts a canvas that is added again behind others of
  // equal order.
  Remove(c);
  canvases_.push_back(c);
}
void UiRegistry::Remove(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }
void UiRegistry::Add(EventSystem* e) {
  // An event system added again becomes the current one, which is the last entry.
  Remove(e);
  eventSystems_.push_back(e);
}
void UiRegistry::Remove(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}

std::vector<Canvas*> UiRegistry::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out = canvases_;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}
