/*
 * Wraps GLM's vectors and quaternions in types with named operations, and adds scalar helpers and
 * a colour. The wrappers derive from the GLM types and convert from them implicitly, so a method
 * casts to the GLM type, calls GLM and returns the result directly. The vector and colour types
 * lean on Mathf for clamping, and the quaternion operations use Vector3 for axes and directions.
 */
#pragma once
// Math types of the engine layer, on GLM, in a left-handed world: x right, y up, z forward,
// metres and degrees. Euler angles apply in Z, X, Y order (roll, then pitch, then yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float: a guard against dividing by zero, far too small to serve as a
  // comparison tolerance.
  static constexpr float Epsilon = 1.17549435e-38f;

  // If lo is above hi, hi wins, because the min is applied last.
  static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
  static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // Lerp(2, 10, 1.5) stops at 10, where LerpUnclamped carries on to 14.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of a division by zero. Descending ranges work too: from 10 to 0, the
  // value 4 gives -6 / -10 = 0.6.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float current, float target, float maxDelta);
  static float Abs(float v) { return std::fabs(v); }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Takes radians, as Cos does; multiply degrees by Deg2Rad first.
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Min(float a, float b) { return std::min(a, b); }
  static float Max(float a, float b) { return std::max(a, b); }
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The result must fit an int.
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  static bool Approximately(float a, float b);
  /// Angle difference wrapped to [-180, 180].
  static float DeltaAngle(float current, float target);
  // Needs a positive length. The floor makes negatives wrap upwards: Repeat(-30, 360) is -30 + 360
  // = 330. The clamp catches rounding in the product, so `length` itself can come back in rare
  // cases.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length);
  static float SmoothStep(float from, float to, float t);
};

struct Vector2 : glm::vec2 {
  using glm::vec2::vec2;
  // Zeroes the components, which GLM's own default constructor may leave unset.
  Vector2() : glm::vec2(0.0f) {}
  Vector2(const glm::vec2& v) : glm::vec2(v) {}

  // The cast gives GLM's function templates the exact type they need to deduce their arguments.
  float magnitude() const { return glm::length(glm::vec2(*this)); }
  float sqrMagnitude() const { return x * x + y * y; }
  static float Distance(const Vector2& a, const Vector2& b) { return glm::distance(glm::vec2(a), glm::vec2(b)); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return glm::mix(glm::vec2(a), glm::vec2(b), Mathf::Clamp01(t)); }
  static Vector2 zero() { return {0.0f, 0.0f}; }
  static Vector2 one() { return {1.0f, 1.0f}; }
};

struct Vector3 : glm::vec3 {
  using glm::vec3::vec3;
  Vector3() : glm::vec3(0.0f) {}
  // Left implicit so that GLM expressions can be returned as a Vector3.
  Vector3(const glm::vec3& v) : glm::vec3(v) {}

  float magnitude() const { return glm::length(glm::vec3(*this)); }
  // Avoids the square root; enough for comparing lengths, if the limit is squared as well.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// Unit vector, or zero for a vector too short to normalise.
  Vector3 normalized() const;

  static Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

  static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
  // The order of arguments sets the sign: Cross(right, up) is forward, Cross(up, right) is back.
  static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
  static float Distance(const Vector3& a, const Vector3& b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
  // Multiplies component by component; it is not a dot or cross product.
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
  /// Interpolation with t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return glm::mix(glm::vec3(a), glm::vec3(b), Mathf::Clamp01(t)); }
  // A t outside [0, 1] goes past the ends: 2 lands as far beyond b as a is before it.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return glm::mix(glm::vec3(a), glm::vec3(b), t); }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  /// Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
};

std::ostream& operator<<(std::ostream& os, const Vector3& v);

struct Quaternion : glm::quat {
  using glm::quat::quat;
  // The constructor takes w first, so these values are the identity, not a half turn about x.
  Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
  Quaternion(const glm::quat& q) : glm::quat(q) {}

  static Quaternion identity() { return {}; }
  /// Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// Rotation that turns +z to `forward` with y as close to `up` as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  // Undoes q: Inverse(q) * (q * v) gives v back, up to rounding.
  static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
  static float Angle(const Quaternion& a, const Quaternion& b);

  /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) == *this.
  Vector3 eulerAngles() const;
  // Expects a unit quaternion; otherwise the result is not a pure rotation of `v`.
  Vector3 operator*(const Vector3& v) const { return glm::quat(*this) * glm::vec3(v); }
  // The right-hand rotation applies first: (a * b) * v equals a * (b * v).
  Quaternion operator*(const Quaternion& q) const { return glm::quat(*this) * glm::quat(q); }
};

// Channels are plain floats with 1 as full strength. Nothing clamps them, so values above 1 are
// kept.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static Color Lerp(const Color& x, const Color& y, float t);
  /// From 0-255 channels, as authored colours are written.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // FromBytes(255, 128, 0) gives about (1, 0.502, 0, 1); integers outside 0-255 are scaled too,
    // not cut off.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  // Compares the channels exactly, so colours that differ only by rounding are unequal.
  bool operator==(const Color&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Color& c);

/// A matrix of the world: column-major, like GL.
using Matrix4x4 = glm::mat4;
