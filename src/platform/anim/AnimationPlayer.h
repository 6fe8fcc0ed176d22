#pragma once
// What Animator and the legacy Animation share: the animation system advances every enabled
// player once per frame (after navigation, before LateUpdate), and clip events call the
// handlers registered here by function name.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"

enum class AnimatorUpdateMode {
  /// Game time: stops while the time scale is 0.
  Normal,
  /// Real frame time, for UI that moves while the game is paused.
  UnscaledTime,
};

class AnimationPlayer : public Behaviour {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  /// Calls `handler` whenever a clip event named `functionName` fires on this player. A
  /// handler may disable or destroy the player; the events after it in that frame are dropped.
  /// What a handler captures must outlive the player, or be held as a Ref and tested.
  void AddEventHandler(const std::string& functionName, std::function<void()> handler);

  /// One frame of playback, `dt` seconds of the player's clock; the animation system calls it.
  virtual void Advance(float dt) = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  virtual void OnPlayerEnable() {}
  virtual void OnPlayerDisable() {}

  /// Calls the handlers of each event in order while the player stays active and enabled.
  void SendEvents(const std::vector<const AnimationEvent*>& events);
  /// Short description for log lines: the type and the object's name.
  std::string Describe(const char* type) const;

  AnimatedProperties properties_;

 private:
  std::map<std::string, std::vector<std::function<void()>>> handlers_;
  std::set<std::string> reportedMissing_;
};
