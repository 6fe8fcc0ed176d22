#pragma once
// A snapshot of the state a layer plays.
#include <string>
#include <string_view>

struct AnimatorStateInfo {
  std::string layerName;
  std::string stateName;
  /// Passes of the clip so far: the integer part counts finished loops [Units: normalised].
  float normalizedTime = 0.0f;
  /// [Units: s]
  float length = 0.0f;
  /// Effective rate: state speed × its speed parameter × the animator's speed.
  float speed = 0.0f;
  bool loop = false;

  /// True for the state's name, or "Layer.State".
  bool IsName(std::string_view name) const {
    if (name == stateName) return true;
    return name.size() == layerName.size() + 1 + stateName.size() && name.substr(0, layerName.size()) == layerName &&
           name[layerName.size()] == '.' && name.substr(layerName.size() + 1) == stateName;
  }
};
