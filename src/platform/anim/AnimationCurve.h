#pragma once
// A float over time given by keyframes, evaluated piece by piece between neighbouring keys.
#include <vector>

#include "platform/anim/WrapMode.h"

/// How the segment from a key to the next one is drawn.
enum class KeyInterpolation {
  /// Cubic Hermite through the two keys with this key's out-tangent and the next one's in-tangent.
  Smooth,
  /// A straight line; tangents are ignored.
  Linear,
  /// This key's value up to the next key.
  Constant,
};

struct Keyframe {
  /// [Units: s]
  float time = 0.0f;
  float value = 0.0f;
  /// Slopes at the key [Units: value per s]; only smooth segments read them.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  /// The segment that starts at this key.
  KeyInterpolation interpolation = KeyInterpolation::Smooth;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// One value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  /// From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// The value at `time` [Units: s]; 0 without keys. Outside the keys' range the wrap modes
  /// decide: Loop and PingPong repeat the range, every other mode holds the end value.
  float Evaluate(float time) const;

  /// Inserts a key in time order; returns its index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Time of the last key, 0 without keys [Units: s].
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

 private:
  float WrapTime(float time, WrapMode mode) const;
  std::vector<Keyframe> keys_;
};
