#pragma once
// Advances every enabled Animator and Animation once per frame, in creation order, after
// navigation and before LateUpdate. Players join when enabled and leave when disabled.
#include <vector>

#include "platform/core/EngineSystem.h"

class AnimationPlayer;

class AnimationSystem final : public EngineSystem {
 public:
  void AnimationUpdate(float dt) override;

  void Add(AnimationPlayer* player);
  void Remove(AnimationPlayer* player);
  /// Players that will be advanced this frame or the next.
  int playerCount() const;

 private:
  void MergePending();

  std::vector<AnimationPlayer*> players_;  // by creation order; null where one left mid-frame
  std::vector<AnimationPlayer*> pending_;  // joined while the list was being walked
  bool updating_ = false;
};
