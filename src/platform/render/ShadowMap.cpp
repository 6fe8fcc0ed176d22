/*
 * Prepares a depth-only render target for a directional light and the matrices to draw into and
 * sample it. Fit rebuilds viewProj_, BeginPass binds and clears the target, and textureMatrix
 * derives from the same viewProj_, so Fit comes first in a frame. Construction and destruction
 * make GL calls and need a current context.
 */
#include "platform/render/ShadowMap.h"

#include "platform/render/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

ShadowMap::ShadowMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  // There is no colour attachment, so colour drawing and reading are switched off for a
  // framebuffer that holds depth alone.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::Fit(const Light& light, const Camera& camera, const Matrix4x4& cameraWorld) {
  // The bounding sphere of the view slice from the near plane to the shadow distance.
  float farD = std::min(light.shadowDistance, camera.farClipPlane);
  float nearD = camera.nearClipPlane;
  float tanY = camera.orthographic ? 0.0f : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  float hNear = camera.orthographic ? camera.orthographicSize : nearD * tanY;
  float hFar = camera.orthographic ? camera.orthographicSize : farD * tanY;
  float wFar = hFar * camera.aspect(), wNear = hNear * camera.aspect();
  Vector3 centerView(0, 0, (nearD + farD) * 0.5f);
  float radius = std::max(glm::length(glm::vec3(wFar, hFar, farD) - glm::vec3(centerView)),
                          glm::length(glm::vec3(wNear, hNear, nearD) - glm::vec3(centerView)));
  Vector3 center = Vector3(cameraWorld * glm::vec4(glm::vec3(centerView), 1.0f));

  Vector3 dir = light.transform()->forward().normalized();
  // Within about 8 degrees of vertical, world up is nearly parallel to dir and the cross product
  // in lookAt would degenerate.
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
  Matrix4x4 view = glm::lookAtLH(glm::vec3(Vector3::zero()), glm::vec3(dir), glm::vec3(up));
  // Snap the centre to whole texels in light space.
  float texelWorld = 2.0f * radius / static_cast<float>(kSize);
  glm::vec3 c = glm::vec3(view * glm::vec4(glm::vec3(center), 1.0f));
  // The radius depends on the lens and shadow distance, not the camera's pose, so the grid keeps
  // its size while the camera moves. With radius 51.2 a texel is 102.4 / 2048 = 0.05, and c.x =
  // 3.37 becomes 67 * 0.05 = 3.35.
  c.x = std::floor(c.x / texelWorld) * texelWorld;
  c.y = std::floor(c.y / texelWorld) * texelWorld;
  // Casters up to 60 m towards the light still throw their shadow into the slice.
  const float back = 60.0f;
  Matrix4x4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - back, c.z + radius);
  viewProj_ = proj * view;
}

Matrix4x4 ShadowMap::textureMatrix() const {
  // Scales first, then shifts, taking clip range [-1, 1] to [0, 1]: -0.5 becomes -0.25 + 0.5 =
  // 0.25.
  Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), glm::vec3(0.5f)) * glm::scale(Matrix4x4(1.0f), glm::vec3(0.5f));
  return bias * viewProj_;
}

void ShadowMap::BeginPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  // glClear obeys both the scissor box and the depth mask, so state left by an earlier pass would
  // keep old depths.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}
