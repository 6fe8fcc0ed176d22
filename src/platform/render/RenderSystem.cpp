#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneRenderer.h"

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void RenderSystem::Render() {
  RenderDevice* device = RenderDevice::Current();
  if (!device) return;
  const auto start = std::chrono::steady_clock::now();
  device->scene().RenderFrame(*this, Screen::width(), Screen::height());
  if (overlay_) overlay_(Screen::width(), Screen::height());
  RenderStats::cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::Add(Renderer* r) { AddOnce(renderers_, r); }
void RenderSystem::Remove(Renderer* r) { RemoveFrom(renderers_, r); }
void RenderSystem::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderSystem::Add(Light* l) { AddOnce(lights_, l); }
void RenderSystem::Remove(Light* l) { RemoveFrom(lights_, l); }

std::vector<Camera*> RenderSystem::SortedCameras() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}
