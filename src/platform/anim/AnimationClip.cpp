/*
 * Stores a clip's curves and time-ordered events, and finds the events a playback step passes. Its
 * length is the latest curve end or event time added so far.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace {
// A frame that spans many passes of a very short clip still fires a bounded number of events.
constexpr int kMaxPassesPerStep = 16;
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FlatScale(std::string name, const std::string& path, const AnimationCurve& curve) {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  clip->SetCurve(path, "localScale.x", curve);
  clip->SetCurve(path, "localScale.y", curve);
  return clip;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
  // The length can grow but not shrink, even when a shorter curve replaces a longer one.
  length_ = std::max(length_, curve.endTime());
  for (auto& b : curves_) {
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  }
  curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
  length_ = std::max(length_, time);
  // Inserting after equal times keeps the list sorted and lets simultaneous events fire in the
  // order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, AnimationEvent{time, std::move(functionName)});
}

float AnimationClip::SampleTime(float time) const {
  if (length_ <= 0.0f) return 0.0f;
  if (!loop) return Mathf::Clamp(time, 0.0f, length_);
  float t = std::fmod(time, length_);
  // fmod keeps the sign of its input: with length 1, -0.25 becomes 0.75.
  return t < 0.0f ? t + length_ : t;
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, bool looping,
                                  std::vector<const AnimationEvent*>& out) const {
  if (events_.empty() || to < from) return;
  auto inRange = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // A zero-length clip takes this path as well, because the looping path divides by the length.
  if (!looping || length_ <= 0.0f) {
    for (const auto& e : events_) {
      if (inRange(e.time)) out.push_back(&e);
    }
    return;
  }
  const double length = length_;
  double firstPass = std::floor(from / length);
  // With length 1, a step from 0.9 to 1.1 visits passes 0 and 1, so an event at 0.05 matches as
  // 1.05. Both ends of the range count, so at most 17 passes are visited.
  double lastPass = std::min(std::floor(to / length), firstPass + kMaxPassesPerStep);
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const auto& e : events_) {
      if (inRange(pass * length + e.time)) out.push_back(&e);
    }
  }
}
