/*
 * Keeps keyframes sorted by time and turns a time into a value. Evaluate first brings an
 * out-of-range time back into the keys' range through WrapTime, then finds the two keys around it
 * by binary search and blends them as the earlier key asks. The constructor and AddKey both
 * maintain the sort that this search depends on.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include "platform/core/Math.h"

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The sort is stable, so keys with equal times keep the order they were given in.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  Keyframe a{t0, v0, 0.0f, 0.0f, KeyInterpolation::Linear};
  Keyframe b{t1, v1, 0.0f, 0.0f, KeyInterpolation::Linear};
  return AnimationCurve({a, b});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  Keyframe a{t0, value, 0.0f, 0.0f, KeyInterpolation::Constant};
  Keyframe b{t1, value, 0.0f, 0.0f, KeyInterpolation::Constant};
  return AnimationCurve({a, b});
}

// Both keys keep the default Smooth interpolation and zero tangents, which gives the flat ends: a
// quarter of the way along, the value has covered only 0.15625 of the change.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A key whose time is already taken goes after the existing ones.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::WrapTime(float time, WrapMode mode) const {
  float start = keys_.front().time;
  float span = keys_.back().time - start;
  // One key, or several at one time, leave no range to repeat. Loop example: with keys from 1 to
  // 3, time 3.5 becomes 1 + Repeat(2.5, 2) = 1.5.
  if (span <= 0.0f) return start;
  switch (mode) {
    case WrapMode::Loop: return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong: return start + Mathf::PingPong(time - start, span);
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever: break;
  }
  return Mathf::Clamp(time, start, keys_.back().time);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time < keys_.front().time) time = WrapTime(time, preWrapMode);
  if (time > keys_.back().time) time = WrapTime(time, postWrapMode);

  // The segment [k0, k1] holding the time; at a key's own time the segment that starts there.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // The search gives k0.time <= time < k1.time, so dt is positive even when keys share a time.
  float dt = k1.time - k0.time;
  float u = (time - k0.time) / dt;
  switch (k0.interpolation) {
    case KeyInterpolation::Constant: return k0.value;
    case KeyInterpolation::Linear: return k0.value + (k1.value - k0.value) * u;
    case KeyInterpolation::Smooth: break;
  }
  float u2 = u * u;
  float u3 = u2 * u;
  float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  float h10 = u3 - 2.0f * u2 + u;
  float h01 = -2.0f * u3 + 3.0f * u2;
  float h11 = u3 - u2;
  // Tangents are slopes per second while u runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
