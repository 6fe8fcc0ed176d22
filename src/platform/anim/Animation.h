#pragma once
// The legacy animation component: named clips played directly, without a controller. Each
// enabled state advances by its speed every frame and drives its clip's properties; a later
// state overrides an earlier one where both animate a property.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/AnimationState.h"

class Animation final : public AnimationPlayer {
 public:
  /// The clip Play() plays, added as a state under the clip's name.
  void SetDefaultClip(std::shared_ptr<const AnimationClip> clip);
  /// Plays the default clip once, as soon as the component is enabled and has one.
  bool playAutomatically = true;

  /// Adds a state under `name` (replacing one of the same name).
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  /// The named state, or null.
  AnimationState* operator[](const std::string& name);
  std::vector<AnimationState*> states();
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  /// Plays the default clip; false when there is none.
  bool Play();
  /// Plays the named state from its start and stops every other; false when it is unknown.
  bool Play(const std::string& name);
  /// Stops every state and rewinds it.
  void Stop();
  void Stop(const std::string& name);
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  /// Resolves the clips' paths again on the next frame.
  void Rebind();

  void Advance(float dt) override;

 protected:
  void OnPlayerEnable() override;

 private:
  struct Entry {
    std::unique_ptr<AnimationState> state;
    std::vector<int> channels;
    bool bound = false;
    bool entered = true;  // the next step is the first since Play: its start time counts
  };
  Entry* FindEntry(const std::string& name);
  const Entry* FindEntry(const std::string& name) const;
  void Step(Entry& e, float dt);

  std::shared_ptr<const AnimationClip> defaultClip_;
  std::vector<Entry> states_;
  bool autoPlayed_ = false;
  std::vector<const AnimationEvent*> passed_;
};
