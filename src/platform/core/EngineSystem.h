#pragma once
// A subsystem the frame loop drives at its own phase (physics, navigation, animation,
// rendering). Each overrides only the phases it takes part in.

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After FixedUpdate, once per fixed step: step the world and deliver contacts.
  virtual void FixedStep(float /*dt*/) {}
  /// After Update and the frame routines: move navigation agents.
  virtual void NavigationUpdate(float /*dt*/) {}
  /// After navigation: advance animators and animation players.
  virtual void AnimationUpdate(float /*dt*/) {}
  /// After LateUpdate: draw the frame (window applications only).
  virtual void Render() {}
  /// The engine was paused or resumed: game time stopped, or goes on.
  virtual void Paused(bool /*paused*/) {}
};
