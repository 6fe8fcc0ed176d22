#pragma once
// The properties a player drives, each bound once to its target: clips sample into them with a
// weight, then Apply writes the blended values. Targets destroyed since binding are skipped.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationBindings.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

class AnimatedProperties {
 public:
  /// Binds every curve of `clip` to the objects under `root`; returns one channel per curve,
  /// -1 for a curve without a target (logged once here, with `owner` naming the player).
  std::vector<int> BindClip(GameObject& root, const AnimationClip& clip, const std::string& owner);

  /// Samples `clip` at clip time `time` [Units: s] into its channels. Within a layer the
  /// weights blend (a cross-fade); a later layer replaces what earlier layers wrote.
  void Sample(const AnimationClip& clip, const std::vector<int>& channels, float time, float weight, int layer);

  /// Writes every channel sampled since the last Apply.
  void Apply();

  /// Forgets every binding (the next bind resolves paths again).
  void Clear();
  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  enum class Kind { Setter, Position, Scale, Euler, Active };
  struct Channel {
    Kind kind = Kind::Setter;
    int axis = 0;
    Ref<Object> target;
    const AnimationBindings::Setter* setter = nullptr;
    int eulerGroup = -1;
    double sum = 0.0;
    double weight = 0.0;
    int layer = -1;
    bool touched = false;
  };
  // Euler angles go through a quaternion: the three channels of a transform are written
  // together, the axes no clip drives keeping their values from bind time.
  struct EulerGroup {
    Ref<Transform> transform;
    Vector3 angles;
    bool dirty = false;
  };

  int Bind(GameObject& target, const std::string& property);
  int EulerGroupOf(Transform& t);
  void Write(Channel& c, float value);

  std::vector<Channel> channels_;
  std::vector<EulerGroup> eulerGroups_;
  std::map<std::pair<const GameObject*, std::string>, int> index_;
};
