/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and screen space. The screen conversions rescale by the pixel rectangle and hand over
 * to the viewport ones, which use the transform as it stands now. The Render variants use the
 * poses kept by CapturePose instead, so a converted point can differ slightly from where it is
 * drawn. OnEnable and OnDisable keep the RenderSystem's list, which main() searches.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderMath.h"
#include "platform/render/RenderSystem.h"

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  RenderSystem* rs = Engine::Current().FindSystem<RenderSystem>();
  if (!rs) return nullptr;
  for (Camera* c : rs->SortedCameras()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

int Camera::pixelX() const { return static_cast<int>(std::lround(rect.x * static_cast<float>(Screen::width()))); }
int Camera::pixelY() const { return static_cast<int>(std::lround(rect.y * static_cast<float>(Screen::height()))); }
int Camera::pixelWidth() const {
  // At least one pixel, so aspect() never divides by zero when the window or rect collapses.
  return std::max(1, static_cast<int>(std::lround(rect.width * static_cast<float>(Screen::width()))));
}
int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(std::lround(rect.height * static_cast<float>(Screen::height()))));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Subtracted after the view transform, hence along the camera's axes: with viewOffset.x = 1, a
  // point at view x 3 lands at 2.
  return glm::translate(Matrix4x4(1.0f), -glm::vec3(viewOffset)) * RenderMath::ViewMatrix(*transform());
}

Matrix4x4 Camera::PlaceMatrix() const {
  return glm::translate(Matrix4x4(1.0f), glm::vec3(transform()->position())) * glm::mat4_cast(glm::quat(transform()->rotation()));
}

Matrix4x4 Camera::RenderWorldMatrix(uint64_t step) const { return pose_.At(RenderPose::alpha, step, PlaceMatrix()); }

Matrix4x4 Camera::RenderWorldToCameraMatrix(uint64_t step) const {
  return glm::translate(Matrix4x4(1.0f), -glm::vec3(viewOffset)) * glm::inverse(RenderWorldMatrix(step));
}

void Camera::CapturePose(uint64_t step) { pose_.Capture(PlaceMatrix(), step); }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // Size 5 at aspect 0.5 gives a view 10 high and 5 wide.
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(glm::vec3(world), 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // In perspective w is the view depth, so a point level with the camera would divide by zero.
  // Points behind keep a negative w and come out mirrored; check z before using x and y.
  float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {static_cast<float>(pixelX()) + v.x * static_cast<float>(pixelWidth()),
          static_cast<float>(pixelY()) + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Ray r = ViewportPointToRay(viewport);
  // z is the distance along the view axis, not along the ray.
  float along = Vector3::Dot(r.direction, transform()->forward());
  // A ray 60 degrees off the axis has along = 0.5, so a z of 10 means travelling 20 along it.
  return r.origin + r.direction * (orthographic ? viewport.z : viewport.z / std::max(along, 1e-6f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint({(screen.x - static_cast<float>(pixelX())) / static_cast<float>(pixelWidth()),
                               (screen.y - static_cast<float>(pixelY())) / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Viewport 0..1 becomes -1..1: 0.75 gives 0.5.
  glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  Vector3 dir = Vector3(b - a).normalized();
  // Parallel rays each start at their own point, moved back from the near plane so that distance
  // counts from the camera's plane.
  if (orthographic) return Ray(Vector3(a) - dir * nearClipPlane, dir);
  return Ray(transform()->position(), dir);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay({(screen.x - static_cast<float>(pixelX())) / static_cast<float>(pixelWidth()),
                             (screen.y - static_cast<float>(pixelY())) / static_cast<float>(pixelHeight()), 0.0f});
}

void Camera::OnEnable() { Engine::Current().System<RenderSystem>().Add(this); }
void Camera::OnDisable() { Engine::Current().System<RenderSystem>().Remove(this); }
