#pragma once
// A transition of an animation controller: to a named state, when every condition holds and,
// with an exit time, when the source state's normalised time passes it.
#include <string>
#include <vector>

enum class AnimatorConditionMode {
  /// A trigger is set, or a bool is true.
  If,
  /// A bool is false.
  IfNot,
  /// An int or float parameter is above the threshold.
  Greater,
  /// An int or float parameter is below the threshold.
  Less,
  /// An int parameter equals the threshold.
  Equals,
  NotEqual,
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  /// Waits for the source state's normalised time to pass `exitTime`. Below 1 the exit time
  /// recurs on every pass (0.75, 1.75, ...); from 1 on it is met once.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Cross-fade length [Units: s of the animator's clock]; 0 switches at once.
  float duration = 0.0f;
  /// Normalised time at which the destination starts [Limit: 0..1].
  float offset = 0.0f;
  /// For any-state transitions: may restart the state that is already playing.
  bool canTransitionToSelf = false;

  AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorStateTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorStateTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
};
