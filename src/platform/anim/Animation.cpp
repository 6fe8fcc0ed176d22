/*
 * Plays named clip states by advancing their clocks and sampling them into the shared property
 * channels. Play and Stop just set flags and times; the scene changes in the next Advance, which
 * binds clips on first use, samples the enabled states, applies the result, stops finished states
 * and sends events last. A state's position in the list is its layer, so the order of adding
 * decides which one wins.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

void Animation::SetDefaultClip(std::shared_ptr<const AnimationClip> clip) {
  defaultClip_ = std::move(clip);
  // An existing state with the clip's name is kept, and Play() will then play that state, since it
  // looks the default up by name.
  if (defaultClip_ && !FindEntry(defaultClip_->name)) AddClip(defaultClip_, defaultClip_->name);
  // Set after the component woke: it still starts by itself.
  if (isActiveAndEnabled()) OnPlayerEnable();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
  if (!clip) {
    Log::Warning(Describe("Animation") + ": AddClip('" + name + "') without a clip.");
    return;
  }
  if (Entry* e = FindEntry(name)) {
    // The entry keeps its place in the list, and so its layer. Pointers to the old state become
    // invalid, and its channels are bound again because the new clip may have different curves.
    e->state = std::make_unique<AnimationState>(name, std::move(clip));
    e->bound = false;
    return;
  }
  states_.push_back({std::make_unique<AnimationState>(name, std::move(clip)), {}, false, true});
}

Animation::Entry* Animation::FindEntry(const std::string& name) {
  return const_cast<Entry*>(static_cast<const Animation*>(this)->FindEntry(name));
}

const Animation::Entry* Animation::FindEntry(const std::string& name) const {
  for (const auto& e : states_) {
    if (e.state->name() == name) return &e;
  }
  return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) {
  Entry* e = FindEntry(name);
  return e ? e->state.get() : nullptr;
}

std::vector<AnimationState*> Animation::states() {
  std::vector<AnimationState*> out;
  for (auto& e : states_) out.push_back(e.state.get());
  return out;
}

bool Animation::Play() {
  if (!defaultClip_) return false;
  return Play(defaultClip_->name);
}

bool Animation::Play(const std::string& name) {
  Entry* target = FindEntry(name);
  if (!target) {
    Log::Warning(Describe("Animation") + ": Play of unknown state '" + name + "'.");
    return false;
  }
  for (auto& e : states_) {
    e.state->enabled = &e == target;
    e.state->time = 0.0f;
    // Lets an event at time 0 fire: the first step runs from 0 to, say, 0.02, and a start time is
    // otherwise left out as already handled.
    e.entered = true;
  }
  return true;
}

void Animation::Stop() {
  for (auto& e : states_) {
    e.state->enabled = false;
    e.state->time = 0.0f;
  }
}

void Animation::Stop(const std::string& name) {
  if (Entry* e = FindEntry(name)) {
    e->state->enabled = false;
    e->state->time = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (const auto& e : states_) {
    if (e.state->enabled) return true;
  }
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  const Entry* e = FindEntry(name);
  return e && e->state->enabled;
}

// Both steps belong together: once the channels are cleared, a state still marked bound would
// sample through stale channel numbers.
void Animation::Rebind() {
  properties_.Clear();
  for (auto& e : states_) e.bound = false;
}

void Animation::OnPlayerEnable() {
  // The flag limits automatic play to one time, so enabling the component again or setting another
  // default clip does not restart it.
  if (playAutomatically && !autoPlayed_ && defaultClip_) {
    autoPlayed_ = true;
    Play();
  }
}

void Animation::Advance(float dt) {
  // By index: an event handler may add clips.
  std::vector<size_t> finished;
  for (size_t i = 0; i < states_.size(); ++i) {
    Entry& e = states_[i];
    if (!e.state->enabled) continue;
    if (!e.bound) {
      e.channels = properties_.BindClip(*gameObject(), e.state->clip(), Describe("Animation"));
      e.bound = true;
    }
    AnimationState& s = *e.state;
    const AnimationClip& clip = s.clip();
    float length = s.length();
    double prev = s.time;
    s.time += dt * s.speed;
    WrapMode mode = s.effectiveWrapMode();
    float sampleAt = s.time;
    switch (mode) {
      case WrapMode::Loop:
        // Events are collected on the unwrapped time. With length 1, a step from 0.9 to 1.1 covers
        // the end and the restart, and only then does the time become 0.1.
        clip.CollectEvents(prev, s.time, e.entered, true, passed_);
        if (length > 0.0f) s.time = std::fmod(s.time, length);
        sampleAt = s.time;
        break;
      case WrapMode::PingPong:
        // Events are not sent while ping-ponging: the direction flips inside a step.
        if (length > 0.0f) s.time = std::fmod(s.time, 2.0f * length);
        // The clock runs over a there-and-back cycle of twice the length: with length 2, time 3
        // samples at 1 on the way back.
        sampleAt = Mathf::PingPong(s.time, length);
        break;
      case WrapMode::Default:
      case WrapMode::Once:
      case WrapMode::ClampForever:
        clip.CollectEvents(prev, s.time, e.entered, false, passed_);
        sampleAt = std::min(s.time, length);
        // ClampForever stays enabled and holds the last frame; Default and Once are queued to stop
        // after Apply has written that frame.
        if (mode != WrapMode::ClampForever && s.time >= length) finished.push_back(i);
        break;
    }
    e.entered = false;
    properties_.Sample(clip, e.channels, sampleAt, 1.0f, static_cast<int>(i));
  }
  properties_.Apply();
  // A state played once shows its last frame, then stops and rewinds.
  for (size_t i : finished) {
    states_[i].state->enabled = false;
    states_[i].state->time = 0.0f;
  }
  if (passed_.empty()) return;
  // Handlers run after the finished states have stopped, so a Play called from one is not undone.
  // The swap leaves passed_ empty before they start.
  std::vector<const AnimationEvent*> events;
  events.swap(passed_);
  SendEvents(events);
}
