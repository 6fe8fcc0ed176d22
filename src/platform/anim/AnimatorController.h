#pragma once
// An animation controller asset: parameters and layers of states joined by transitions. Built
// once (in content) and shared, read-only, by every Animator that plays it. A later layer's
// values replace an earlier layer's for the properties both animate.
#include <deque>
#include <string>

#include "platform/anim/AnimatorControllerLayer.h"

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

class AnimatorController {
 public:
  std::string name;

  AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type) {
    parameters_.push_back({std::move(parameterName), type});
    return parameters_.back();
  }
  AnimatorControllerLayer& AddLayer(std::string layerName) {
    layers_.push_back({});
    layers_.back().name = std::move(layerName);
    return layers_.back();
  }

  const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
  /// Index of the named parameter, or -1.
  int FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
      if (parameters_[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::deque<AnimatorControllerParameter> parameters_;
  std::deque<AnimatorControllerLayer> layers_;
};
