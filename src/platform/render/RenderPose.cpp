/*
 * Keeps the poses of two consecutive steps and blends rotation, scale and position separately,
 * since mixing whole matrices would shrink and skew a turning object.
 */
#include "platform/render/RenderPose.h"

#include <glm/gtc/quaternion.hpp>

float RenderPose::alpha = 1.0f;

namespace {
// Splits the upper 3 x 3 of a matrix into a rotation and a scale per axis.
void Split(const Matrix4x4& m, glm::quat& rotation, glm::vec3& scale) {
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    scale[i] = glm::length(r[i]);
    // A column scaled to nothing stays as it is, avoiding a division by zero.
    if (scale[i] > 1e-12f) r[i] /= scale[i];
  }
  rotation = glm::quat_cast(r);
}
}  // namespace

void RenderPose::Capture(const Matrix4x4& world, uint64_t step) {
  // After a capture at step 7, step 8 continues the motion; step 9 starts afresh.
  const bool continues = step_ != 0 && step_ + 1 == step;
  previous_ = continues ? current_ : world;
  current_ = world;
  step_ = step;
  const float moved = glm::length(glm::vec3(current_[3]) - glm::vec3(previous_[3]));
  if (moved > kTeleportDistance) previous_ = current_;
  moving_ = previous_ != current_;
}

Matrix4x4 RenderPose::At(float alpha, uint64_t step, const Matrix4x4& fallback) const {
  if (step_ == 0 || step_ != step) return fallback;
  if (!moving_ || alpha >= 1.0f) return current_;
  glm::quat r0, r1;
  glm::vec3 s0, s1;
  Split(previous_, r0, s0);
  Split(current_, r1, s1);
  Matrix4x4 m = glm::mat4_cast(glm::slerp(r0, r1, alpha));
  const glm::vec3 s = glm::mix(s0, s1, alpha);
  for (int i = 0; i < 3; ++i) m[i] *= s[i];
  // At alpha 0.25, x going from 1.0 to 1.4 is drawn at 1.1.
  m[3] = glm::vec4(glm::mix(glm::vec3(previous_[3]), glm::vec3(current_[3]), alpha), 1.0f);
  return m;
}
