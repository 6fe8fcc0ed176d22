#pragma once
// Keeps the enabled cameras, renderers and lights, and in the render phase draws every enabled
// camera in depth order, when a GL device is current. Reach it with
// Engine::Current().System<RenderSystem>().
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"

class Camera;
class Light;
class Renderer;

class RenderSystem final : public EngineSystem {
 public:
  /// Draws every enabled camera, then the overlay, `alpha` of a step past the last one.
  void Render(float alpha = 1.0f) override;
  /// Keeps where every drawn thing and camera stands, when frames are drawn at all.
  void StepEnded() override;
  /// The simulation steps seen so far: the stamp of the poses captured last.
  uint64_t step() const { return step_; }

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);

  /// Enabled renderers, in enabling order.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Enabled cameras, in depth order (ties by enabling order).
  std::vector<Camera*> SortedCameras() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// The light that shines, or nullptr.
  Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }

  /// Drawn after the cameras, with the framebuffer size in pixels (the UI pass).
  void SetOverlay(std::function<void(int width, int height)> overlay) { overlay_ = std::move(overlay); }

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::function<void(int, int)> overlay_;
  uint64_t step_ = 0;
};
