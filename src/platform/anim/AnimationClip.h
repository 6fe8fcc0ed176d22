#pragma once
// Keyframe curves over properties of an object and its descendants, and events at set times.
// Clips are authored once (in content) and shared by every player.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

/// A named operation called when playback passes `time`; players resolve the name to the
/// handlers registered with AddEventHandler.
struct AnimationEvent {
  /// [Units: s] within [0, length]
  float time = 0.0f;
  std::string functionName;
};

/// One curve bound to a property of an object under the player's object.
struct CurveBinding {
  /// Names from the player's object down, separated by '/'; "" is the player's object itself.
  std::string path;
  /// A built-in name ("localPosition.x", "localEulerAngles.y", "localScale.z", "m_IsActive")
  /// or one registered with AnimationBindings.
  std::string property;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name) : name(std::move(name)) {}

  std::string name;
  /// Repeats from the start when it reaches its length.
  bool loop = false;

  /// Adds (or replaces) the curve of a path and property; the length grows to its last key.
  void SetCurve(std::string path, std::string property, AnimationCurve curve);
  /// A clip that scales the object at `path` in x and y alike by `curve`: a UI panel that pops
  /// open or folds away.
  static std::shared_ptr<AnimationClip> FlatScale(std::string name, const std::string& path, const AnimationCurve& curve);
  /// Adds an event; the length grows to its time. Events are kept in time order.
  void AddEvent(float time, std::string functionName);

  /// [Units: s]
  float length() const { return length_; }
  /// Sets the length, for a clip that holds its pose after its last key [Limit: >= 0].
  void SetLength(float seconds) { length_ = seconds; }

  const std::vector<CurveBinding>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  /// Clip time for playback time `time` [Units: s]: wrapped into [0, length) when looping,
  /// clamped to [0, length] otherwise.
  float SampleTime(float time) const;

  /// Appends the events that playback from `from` to `to` passes, in order. Times are playback
  /// time that keeps growing across passes; when `looping`, events fire once per pass.
  /// `includeFrom` also takes an event exactly at `from` (the first step after entering).
  void CollectEvents(double from, double to, bool includeFrom, bool looping, std::vector<const AnimationEvent*>& out) const;

 private:
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = 0.0f;
};
