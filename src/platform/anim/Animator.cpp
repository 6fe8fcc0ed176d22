/*
 * Runs a controller's state machines and feeds the resulting poses to the bound properties.
 * SetController resolves the controller's names to indices once (links_), so the per-frame code
 * looks nothing up by name; params_, layers_ and links_ run parallel to the controller's lists.
 * Advance binds clip channels when needed, moves every layer on, samples them, applies the blended
 * result and last sends the collected events. State times are kept in seconds without the cycle
 * offset, which is added wherever a clip is read or an exit time is tested.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// States without a clip, or with an empty one, still pass in time: one pass per second.
constexpr double kEmptyStateLength = 1.0;

const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float: return "a float";
    case AnimatorControllerParameterType::Int: return "an int";
    case AnimatorControllerParameterType::Bool: return "a bool";
    case AnimatorControllerParameterType::Trigger: return "a trigger";
  }
  return "?";
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  properties_.Clear();
  channels_.clear();
  bound_ = false;
  // Links come before the reset, because ResetRuntime reads each layer's default state from them.
  // They also point into the controller's transitions, so they must be rebuilt whenever it
  // changes.
  ResolveLinks();
  ResetRuntime();
}

void Animator::Rebind() {
  properties_.Clear();
  channels_.clear();
  // Only the bindings are dropped. States, times and parameters carry on, and the next Advance
  // binds again before sampling.
  bound_ = false;
}

void Animator::OnPlayerDisable() {
  if (!keepAnimatorStateOnDisable) ResetRuntime();
}

void Animator::ResetRuntime() {
  params_.clear();
  layers_.clear();
  if (!controller_) return;
  // Same order as the controller's parameters, so an index from FindParameter is valid in params_
  // too.
  for (const auto& p : controller_->parameters()) params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  for (size_t l = 0; l < controller_->layers().size(); ++l) {
    LayerRuntime r;
    // A layer without states keeps the index -1, which AdvanceLayer and SampleLayer skip.
    if (!controller_->layers()[l].states.empty()) r.current.state = links_[l].defaultState;
    layers_.push_back(r);
  }
}

Animator::Transition Animator::Resolve(const AnimatorControllerLayer& layer, const AnimatorStateTransition& t) {
  Transition out{&t, layer.FindState(t.destination), {}};
  if (out.destination < 0) {
    Log::Warning(Describe("Animator") + ": transition to unknown state '" + t.destination + "' in layer '" + layer.name +
                 "' is ignored.");
  }
  if (!t.hasExitTime && t.conditions.empty()) {
    Log::Warning(Describe("Animator") + ": transition to '" + t.destination + "' has neither conditions nor exit time; ignored.");
    // A negative destination disables the transition: AdvanceLayer never tests it. Without this, a
    // transition with nothing to wait for would hold on the first frame.
    out.destination = -1;
  }
  for (const auto& c : t.conditions) {
    int p = controller_->FindParameter(c.parameter);
    if (p < 0) Log::Warning(Describe("Animator") + ": condition on unknown parameter '" + c.parameter + "'.");
    // Unknown names are stored as -1 rather than left out, so params[i] still belongs to
    // conditions[i]. One such entry keeps the whole transition from holding.
    out.params.push_back(p);
  }
  return out;
}

void Animator::ResolveLinks() {
  links_.clear();
  if (!controller_) return;
  for (const auto& layer : controller_->layers()) {
    LayerLinks links;
    for (const auto& t : layer.anyStateTransitions) links.anyState.push_back(Resolve(layer, t));
    for (const auto& s : layer.states) {
      StateLinks state;
      for (const auto& t : s.transitions) state.transitions.push_back(Resolve(layer, t));
      state.speedParam = FloatParameter(s.speedParameter);
      state.cycleOffsetParam = FloatParameter(s.cycleOffsetParameter);
      links.states.push_back(std::move(state));
    }
    // An empty name needs no lookup: defaultState already starts at 0, the first state.
    if (!layer.defaultState.empty()) {
      links.defaultState = layer.FindState(layer.defaultState);
      if (links.defaultState < 0) {
        Log::Warning(Describe("Animator") + ": default state '" + layer.defaultState + "' not found; the first state is used.");
        links.defaultState = 0;
      }
    }
    links_.push_back(std::move(links));
  }
}

void Animator::Bind() {
  bound_ = true;
  channels_.clear();
  for (const auto& layer : controller_->layers()) {
    channels_.emplace_back();
    for (const auto& s : layer.states) {
      // States without a motion get an empty list, so the state index stays valid in channels_.
      channels_.back().push_back(s.motion ? properties_.BindClip(*gameObject(), *s.motion, Describe("Animator"))
                                          : std::vector<int>{});
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Parameters

const Animator::Param* Animator::Find(const std::string& name, AnimatorControllerParameterType type, const char* op) const {
  // Without a controller every name counts as unknown, so setters and getters warn instead of
  // indexing the empty params_.
  int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    Log::Warning(Describe("Animator") + ": " + op + " of unknown parameter '" + name + "'.");
    return nullptr;
  }
  const Param& p = params_[static_cast<size_t>(index)];
  if (p.type != type) {
    Log::Warning(Describe("Animator") + ": " + op + " of parameter '" + name + "', which is " + TypeName(p.type) + ".");
    return nullptr;
  }
  return &p;
}

Animator::Param* Animator::Find(const std::string& name, AnimatorControllerParameterType type, const char* op) {
  // Shares the const lookup. Removing const is allowed here because this overload is called on a
  // non-const Animator, which owns params_.
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, op));
}

void Animator::SetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = Find(name, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
  const Param* p = Find(name, AnimatorControllerParameterType::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Param* p = Find(name, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
  const Param* p = Find(name, AnimatorControllerParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = Find(name, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, AnimatorControllerParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// States

const AnimatorState& Animator::State(int layer, int state) const {
  return controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

double Animator::Length(int layer, int state) const {
  const AnimatorState& s = State(layer, state);
  // The result is always above zero, so callers can divide by it without a test.
  return s.motion && s.motion->length() > 0.0f ? s.motion->length() : kEmptyStateLength;
}

int Animator::FloatParameter(const std::string& name) {
  if (name.empty()) return -1;
  int p = controller_->FindParameter(name);
  if (p < 0 || controller_->parameters()[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float) {
    Log::Warning(Describe("Animator") + ": state parameter '" + name + "' is not a float parameter; ignored.");
    return -1;
  }
  return p;
}

double Animator::CycleOffset(int layer, int state) const {
  int p = links_[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].cycleOffsetParam;
  // A linked parameter replaces the state's own offset and is read afresh at each call, so
  // changing it shifts the pose at once. The unit is passes of the clip: 0.25 on a 2 s clip means
  // 0.5 s.
  return p >= 0 ? params_[static_cast<size_t>(p)].f : State(layer, state).cycleOffset;
}

float Animator::Rate(int layer, int state) const {
  float rate = State(layer, state).speed * speed;
  int p = links_[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].speedParam;
  // A linked parameter multiplies the rate instead of replacing it: state speed 2, animator speed
  // 0.5 and parameter 3 give 3.
  return p >= 0 ? rate * params_[static_cast<size_t>(p)].f : rate;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!controller_) {
    Log::Warning(Describe("Animator") + ": Play('" + stateName + "') without a controller.");
    return;
  }
  const auto& layers = controller_->layers();
  int foundLayer = -1;
  int foundState = -1;
  for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
    // A negative layer searches all of them in order; any other value restricts the search to that
    // one, and an index out of range finds nothing.
    if (layer >= 0 && l != layer) continue;
    foundState = layers[static_cast<size_t>(l)].FindState(stateName);
    if (foundState >= 0) {
      foundLayer = l;
      break;
    }
  }
  if (foundLayer < 0) {
    Log::Warning(Describe("Animator") + ": Play of unknown state '" + stateName + "'.");
    return;
  }
  LayerRuntime& r = layers_[static_cast<size_t>(foundLayer)];
  r.fading = false;
  // Half of a 2 s clip starts at 1 s. Being marked as entered lets the next step take events and
  // exit times that lie exactly on the start.
  r.current = {foundState, normalizedTime * Length(foundLayer, foundState), true};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].current.state < 0) {
    Log::Warning(Describe("Animator") + ": no layer " + std::to_string(layer) + " with a state.");
    return info;
  }
  const Playing& p = layers_[static_cast<size_t>(layer)].current;
  const AnimatorState& s = State(layer, p.state);
  double length = Length(layer, p.state);
  info.layerName = controller_->layers()[static_cast<size_t>(layer)].name;
  info.stateName = s.name;
  info.length = static_cast<float>(length);
  // The value keeps growing across passes: 3 s into a 2 s clip with a cycle offset of 0.25 gives
  // 1.75, which is three quarters through the second pass.
  info.normalizedTime = static_cast<float>(p.time / length + CycleOffset(layer, p.state));
  info.speed = Rate(layer, p.state);
  info.loop = s.motion && s.motion->loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Animator::Advance(float dt) {
  if (!controller_) return;
  if (!bound_) Bind();
  // Layers advance in index order and share the parameters, so a trigger used up by a transition
  // in one layer is already cleared when later layers test it. Sampling waits until all layers
  // have moved.
  for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, dt);
  for (int l = 0; l < layerCount(); ++l) SampleLayer(l);
  properties_.Apply();
  if (passed_.empty()) return;
  // Handlers may change this animator's controller: keep the clips alive while they run.
  auto keep = controller_;
  // The list is taken out before any handler runs, so passed_ starts the next frame empty even if
  // SendEvents stops early.
  std::vector<const AnimationEvent*> events;
  events.swap(passed_);
  SendEvents(events);
}

void Animator::AdvancePlaying(int layer, Playing& p, float dt) {
  const AnimatorState& s = State(layer, p.state);
  double prev = p.time;
  // Accumulated in double because the time keeps growing over the passes of a looping state, where
  // a float would gradually lose the small frame steps.
  p.time += static_cast<double>(dt) * Rate(layer, p.state);
  if (s.motion) {
    double offset = CycleOffset(layer, p.state) * Length(layer, p.state);
    // Both ends are shifted by the offset, so events fire at the clip times that are actually
    // shown. Entered states also take an event exactly at their start.
    s.motion->CollectEvents(prev + offset, p.time + offset, p.entered, s.motion->loop, passed_);
  }
}

void Animator::AdvanceLayer(int layer, float dt) {
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  if (r.current.state < 0) return;

  // Move the playing states on.
  double prev = r.current.time;
  // Saved now because the flag is cleared below, before the transitions are tested.
  bool firstStep = r.current.entered;
  AdvancePlaying(layer, r.current, dt);
  r.current.entered = false;
  if (r.fading) {
    AdvancePlaying(layer, r.from, dt);
    r.from.entered = false;
    // The fade clock follows the animator's speed but not the states' own rates, so a slow state
    // does not stretch the cross-fade.
    r.fadeElapsed += dt * speed;
    if (r.fadeElapsed >= r.fadeDuration) r.fading = false;
  }

  // Any-state transitions first, then the current state's own once no cross-fade runs.
  const LayerLinks& links = links_[static_cast<size_t>(layer)];
  auto holds = [&](const Transition& t) {
    // Holds tests an exit time after `from` and up to `to`, which would miss one exactly at the
    // start. Moving the first step's start back slightly includes it: an exit time of 0 then holds
    // at once instead of a full pass later.
    return t.destination >= 0 && Holds(layer, t, firstStep ? prev - 1e-9 : prev);
  };
  for (const Transition& t : links.anyState) {
    // Without this test, an any-state transition whose bool stays true would restart its own state
    // every frame.
    if (t.destination == r.current.state && !t.def->canTransitionToSelf) continue;
    if (holds(t)) {
      StartTransition(layer, t);
      return;
    }
  }
  // The any-state loop above has already run, so those transitions can interrupt a cross-fade
  // while the state's own must wait.
  if (r.fading) return;
  for (const Transition& t : links.states[static_cast<size_t>(r.current.state)].transitions) {
    if (holds(t)) {
      StartTransition(layer, t);
      return;
    }
  }
}

bool Animator::Holds(int layer, const Transition& t, double prevTime) const {
  // Conditions are tested first and in the same frame as the exit time, so both have to be met in
  // one step. A condition that becomes true after the exit time has passed does not count for that
  // pass.
  if (!ConditionsHold(t)) return false;
  if (!t.def->hasExitTime) return true;
  const Playing& p = layers_[static_cast<size_t>(layer)].current;
  double length = Length(layer, p.state);
  double offset = CycleOffset(layer, p.state);
  double from = prevTime / length + offset;
  double to = p.time / length + offset;
  // Counted in passes since the start, cycle offset included. A value of 1 or more is passed a
  // single time as playback moves forward: 2.5 means halfway through the third pass.
  double exit = t.def->exitTime;
  // Below 1 the exit time comes once per pass: take the first one after `from`.
  if (exit < 1.0 && from >= exit) exit += std::floor(from - exit) + 1.0;
  // With exit time 0.75 and a step from 2.9 to 3.8, the floor of 2.15 plus 1 moves the exit to
  // 3.75, which lies in the step, so the transition holds. The open lower end keeps two successive
  // steps from both taking the same exit.
  return from < exit && exit <= to;
}

// All conditions must hold. An empty list holds too, leaving the decision to the exit time.
bool Animator::ConditionsHold(const Transition& t) const {
  for (size_t i = 0; i < t.params.size(); ++i) {
    if (t.params[i] < 0) return false;
    const AnimatorCondition& c = t.def->conditions[i];
    const Param& p = params_[static_cast<size_t>(t.params[i])];
    float value = p.type == AnimatorControllerParameterType::Float ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      // The cast drops the threshold's fraction, so 2.7 is compared as 2.
      case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(int layer, const Transition& t) {
  // The triggers a transition tests are used up by taking it.
  for (int p : t.params) {
    // The index is never -1 here: a transition is started only after ConditionsHold has rejected
    // unknown parameters.
    if (params_[static_cast<size_t>(p)].type == AnimatorControllerParameterType::Trigger) params_[static_cast<size_t>(p)].b = false;
  }
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  r.fading = t.def->duration > 0.0f;
  if (r.fading) {
    // Interrupting a running cross-fade drops the older fading state, and the one that was fading
    // in now fades out from full weight. Its entered flag is already cleared, so its start events
    // do not fire again.
    r.from = r.current;
    r.fadeElapsed = 0.0f;
    r.fadeDuration = t.def->duration;
  }
  // An offset of 0.25 into a 2 s clip starts at 0.5 s. The new state is not advanced until the
  // next frame; this frame samples it at its start, with weight 0 if a cross-fade began.
  r.current = {t.destination, t.def->offset * Length(layer, t.destination), true};
}

void Animator::SampleLayer(int layer) {
  const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  if (r.current.state < 0) return;
  auto sample = [&](const Playing& p, float weight) {
    const AnimatorState& s = State(layer, p.state);
    if (!s.motion) return;
    // The offset is turned into seconds and added before SampleTime wraps or clamps the sum, so a
    // looping clip carries on past its end into the next pass.
    double t = p.time + CycleOffset(layer, p.state) * Length(layer, p.state);
    properties_.Sample(*s.motion, channels_[static_cast<size_t>(layer)][static_cast<size_t>(p.state)],
                       s.motion->SampleTime(static_cast<float>(t)), weight, layer);
  };
  if (r.fading) {
    // The duration is above zero whenever fading is set, so the division is defined. After 0.1 s
    // of a 0.4 s fade the new state weighs 0.25 and the old one 0.75; a side without a motion
    // contributes nothing.
    float w = r.fadeElapsed / r.fadeDuration;
    sample(r.from, 1.0f - w);
    sample(r.current, w);
  } else {
    sample(r.current, 1.0f);
  }
}
