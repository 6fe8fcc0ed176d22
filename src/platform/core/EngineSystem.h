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
  /// Once a simulation step is over, its destroyed objects gone: what the next drawn frame
  /// needs to remember of it.
  virtual void StepEnded() {}
  /// Draws a frame (window applications only), `alpha` of a step past the last one: what moved
  /// during that step is drawn between where it was and where it is [Range: 0..1].
  virtual void Render(float /*alpha*/) {}
  /// The engine was paused or resumed: game time stopped, or goes on.
  virtual void Paused(bool /*paused*/) {}
};
