/*
 * Implements the longer scalar, vector, rotation and colour operations. Angles come in and go out
 * in degrees and are turned into radians only around the trigonometric calls. Many functions test
 * for zero lengths or clamp first, so that a division or acos does not yield NaN.
 */
#include "platform/core/Math.h"

#include <glm/gtx/quaternion.hpp>

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself avoids overshoot: from 8 to 10 with a maxDelta of 5 gives 10, not
  // 13.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value but never drops below 1e-6: near 1000 it is about
  // 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10, Repeat turns -340 into 20; from 10 to 350 it gives 340, which becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 5 is 2 past the peak and gives 1.
  return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? Vector3(glm::vec3(*this) / m) : zero();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  glm::vec3 d = glm::vec3(target) - glm::vec3(current);
  float dist = glm::length(d);
  // The zero test matters when maxDistanceDelta is negative, where the first test fails and d /
  // dist would divide by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return glm::vec3(current) + d / dist * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  float sq = normal.sqrMagnitude();
  if (sq < Mathf::Epsilon) return v;
  // Dividing by the squared length means the normal need not be a unit vector.
  return glm::vec3(v) - glm::vec3(normal) * (Dot(v, normal) / sq);
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 u = up.normalized();
  if (std::fabs(Vector3::Dot(f, u)) > 0.9999f) {
    // Looking straight along `up`: any perpendicular up will do.
    u = std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward();
  }
  // Up cross forward, in that order, gives +x for the default axes; swapped, it would point left.
  Vector3 r = Vector3::Cross(u, f).normalized();
  Vector3 realUp = Vector3::Cross(f, r);
  glm::mat3 m{glm::vec3(r), glm::vec3(realUp), glm::vec3(f)};
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  glm::quat qb = b;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  if (glm::dot(glm::quat(a), qb) < 0.0f) qb = -qb;
  return glm::normalize(glm::lerp(glm::quat(a), qb, Mathf::Clamp01(t)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(glm::quat(a), glm::quat(b))), 1.0f);
  // acos gives half the angle. Differences below about 0.16 degrees count as 0, so RotateTowards
  // then lands on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // For rotations 90 degrees apart and a limit of 30, t is 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of Ry * Rx * Rz; pitch comes from m[2][1] (row 1, column 2).
  glm::mat3 m = glm::mat3_cast(glm::quat(*this));
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Values a hair under 360 become 0, so tiny negative angles do not show as a full turn.
    return r >= 359.9999f ? 0.0f : r;
  };
  float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis and the usual
  // atan2 terms fall to about zero.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
