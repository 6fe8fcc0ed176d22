#pragma once
// A layer of a controller: its states, the state it starts in, and transitions from any state.
#include <deque>
#include <memory>
#include <string>

#include "platform/anim/AnimatorState.h"

struct AnimatorControllerLayer {
  std::string name;
  /// Kept in a deque so references returned by AddState stay valid.
  std::deque<AnimatorState> states;
  /// The state entered on enable; empty means the first state.
  std::string defaultState;
  /// Checked before the current state's own transitions, also during a cross-fade.
  std::deque<AnimatorStateTransition> anyStateTransitions;

  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion) {
    states.push_back({});
    states.back().name = std::move(stateName);
    states.back().motion = std::move(motion);
    return states.back();
  }
  AnimatorStateTransition& AddAnyStateTransition(std::string destination) {
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
  }
  /// Index of the named state, or -1.
  int FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
  }
};
