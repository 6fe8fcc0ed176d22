#pragma once
// Plays an animation controller on its object: each layer is in one state at a time, moves
// between states by transitions on parameters and exit times, and drives the properties its
// clips name on this object and its descendants.
//
// Each frame, per layer: the playing state (and the state fading out) advance by the frame
// time × speeds; the any-state transitions, then the current state's own (not during a
// cross-fade), are tested and the first that holds starts; the clips are sampled and applied;
// then the clip events passed in this frame are sent (AddEventHandler).
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"

class Animator final : public AnimationPlayer {
 public:
  /// Multiplies every state's playback rate and the cross-fade clock [Limit: >= 0].
  float speed = 1.0f;
  /// When false, disabling the animator (or its object) returns every layer to its default
  /// state and every parameter to its default, so it starts afresh when enabled again.
  bool keepAnimatorStateOnDisable = false;

  /// Sets the controller; layers enter their default states and parameters take their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. A name the controller lacks, or one of another type, logs a warning and
  // changes nothing (getters then return 0 or false).
  /// Sets a trigger; it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  /// Jumps to a state at once, without a cross-fade, at `normalizedTime` of its clip.
  /// `layer` -1 takes the first layer that has the state.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  /// Resolves the clips' paths again on the next frame (after the object's children changed).
  void Rebind();

  void Advance(float dt) override;

 protected:
  void OnPlayerDisable() override;

 private:
  struct Param {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playing {
    int state = -1;
    double time = 0.0;     // seconds since the state's start, before the cycle offset
    bool entered = true;   // the next step is the first of this state: its start time counts
  };
  struct LayerRuntime {
    Playing current;
    Playing from;  // the state fading out
    bool fading = false;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
  };
  struct Transition {
    const AnimatorStateTransition* def;
    int destination;
    std::vector<int> params;  // per condition; -1 when the name is unknown
  };
  struct StateLinks {
    std::vector<Transition> transitions;
    int speedParam = -1;
    int cycleOffsetParam = -1;
  };
  struct LayerLinks {
    std::vector<Transition> anyState;
    std::vector<StateLinks> states;
    int defaultState = 0;
  };

  void ResetRuntime();
  void ResolveLinks();
  Transition Resolve(const AnimatorControllerLayer& layer, const AnimatorStateTransition& t);
  /// Index of a float parameter a state names, or -1 (logged unless the name is empty).
  int FloatParameter(const std::string& name);
  void Bind();
  void AdvanceLayer(int layer, float dt);
  void AdvancePlaying(int layer, Playing& p, float dt);
  bool Holds(int layer, const Transition& t, double prevTime) const;
  bool ConditionsHold(const Transition& t) const;
  void StartTransition(int layer, const Transition& t);
  void SampleLayer(int layer);

  const AnimatorState& State(int layer, int state) const;
  double Length(int layer, int state) const;
  double CycleOffset(int layer, int state) const;
  float Rate(int layer, int state) const;
  const Param* Find(const std::string& name, AnimatorControllerParameterType type, const char* op) const;
  Param* Find(const std::string& name, AnimatorControllerParameterType type, const char* op);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  std::vector<LayerRuntime> layers_;
  std::vector<LayerLinks> links_;
  std::vector<std::vector<std::vector<int>>> channels_;  // [layer][state] -> channel per curve
  bool bound_ = false;
  std::vector<const AnimationEvent*> passed_;
};
