#include "platform/render/RenderMath.h"

#include <glm/gtc/matrix_transform.hpp>

Bounds RenderMath::TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Bounds out;
  out.center = Vector3(m * glm::vec4(glm::vec3(local.center), 1.0f));
  glm::mat3 a(m);
  for (int i = 0; i < 3; ++i) {
    out.extents[i] = std::fabs(a[0][i]) * local.extents.x + std::fabs(a[1][i]) * local.extents.y + std::fabs(a[2][i]) * local.extents.z;
  }
  return out;
}

Matrix4x4 RenderMath::ViewMatrix(const Transform& t) {
  Matrix4x4 world = glm::translate(Matrix4x4(1.0f), glm::vec3(t.position())) * glm::mat4_cast(glm::quat(t.rotation()));
  return glm::inverse(world);
}

bool RenderMath::Visible(const Bounds& b, const Matrix4x4& viewProj) {
  // Rows of the matrix give the six planes (Gribb and Hartmann); a box is out when it lies
  // wholly behind one of them.
  glm::mat4 t = glm::transpose(viewProj);
  const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (const auto& p : planes) {
    glm::vec3 n(p);
    float r = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
    if (glm::dot(n, glm::vec3(b.center)) + p.w < -r) return false;
  }
  return true;
}
