/*
 * Tracks the objects that take part in drawing and turns simulation steps into frames. StepEnded
 * stamps the pose of each listed renderer and camera with the new step number; Render later
 * publishes the blend factor those poses are read with and hands the lists to the device's
 * SceneRenderer. Without a current device, StepEnded only counts the step and Render does nothing.
 */
#include "platform/render/RenderSystem.h"

#include <time.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"

namespace {
// CPU time of the calling thread [Units: ms]: what the render phase itself costs, without the
// time it waits for the GPU or for other programs.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  // Keeps the order of the rest, so when the front light leaves, the next one enabled becomes
  // light(). Removing an absent item does nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void RenderSystem::StepEnded() {
  ++step_;
  // Without a device nothing is drawn, so nothing needs remembering (headless runs).
  if (!RenderDevice::Current()) return;
  for (Renderer* r : renderers_) r->CapturePose(step_);
  for (Camera* c : cameras_) c->CapturePose(step_);
}

void RenderSystem::Render(float alpha) {
  RenderDevice* device = RenderDevice::Current();
  if (!device) return;
  // Set before RenderFrame, because Renderer::RenderMatrix reads this shared value while the frame
  // is drawn.
  RenderPose::alpha = std::clamp(alpha, 0.0f, 1.0f);
  const double start = ThreadCpuMs();
  device->scene().RenderFrame(*this, Screen::width(), Screen::height());
  if (overlay_) overlay_(Screen::width(), Screen::height());
  // Written after RenderFrame, which resets RenderStats as it begins.
  RenderStats::cpuMs = ThreadCpuMs() - start;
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
