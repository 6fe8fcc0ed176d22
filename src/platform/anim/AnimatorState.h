#pragma once
// A named state of a controller layer: a clip played at a speed, with its outgoing transitions.
#include <deque>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorStateTransition.h"

struct AnimatorState {
  std::string name;
  /// The clip; a state without one holds still for 1 s per pass.
  std::shared_ptr<const AnimationClip> motion;
  /// Playback rate, multiplied by the animator's speed [Limit: >= 0].
  float speed = 1.0f;
  /// A float parameter that multiplies `speed`; empty for none.
  std::string speedParameter;
  /// Shifts where the clip is sampled [Units: normalised time]; the float parameter
  /// `cycleOffsetParameter`, when named, takes its place.
  float cycleOffset = 0.0f;
  std::string cycleOffsetParameter;
  /// Checked in order; the first that holds is taken. Kept in a deque so references stay valid.
  std::deque<AnimatorStateTransition> transitions;

  AnimatorStateTransition& AddTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    return transitions.back();
  }
};
