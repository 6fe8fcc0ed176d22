#pragma once
// One named clip of a legacy Animation component and where its playback stands.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/WrapMode.h"

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  /// The clip's length [Units: s].
  float length() const { return clip_->length(); }
  /// `time` over the length; 0 for an empty clip.
  float normalizedTime() const;
  void SetNormalizedTime(float value) { time = value * length(); }
  /// The wrap mode in force: the state's own, or the clip's loop flag for Default.
  WrapMode effectiveWrapMode() const;

  /// Playback rate [Limit: >= 0].
  float speed = 1.0f;
  /// Playback position [Units: s]. Looping and ping-pong states keep it within one cycle.
  float time = 0.0f;
  /// Playing: advanced and applied every frame.
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;

 private:
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
};
