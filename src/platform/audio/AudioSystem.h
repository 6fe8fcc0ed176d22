#pragma once
// The game's sound: the effects generated at start-up, a mixer and the audio device. Without
// a device (no audio driver, SDL_AUDIODRIVER=none) the mixer still works but nothing pulls it:
// sound is silent and Mix can be called directly. Reach it as
// Engine::Current().System<AudioSystem>().
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineSystem.h"

class AudioDevice;

class AudioSystem final : public EngineSystem {
 public:
  /// The mixer's rate when there is no device [Units: Hz].
  static constexpr int kFallbackRate = 48000;

  AudioSystem();
  ~AudioSystem() override;

  /// Plays a generated effect ("coin", "hit", "whoosh", "explosion", "win", "lose", "click") at
  /// `volume` [Limit: 0..1]; false while muted or for an unknown name.
  bool Play(const std::string& name, float volume = 1.0f);
  /// The game's sound switch: muted while it is off.
  void SetMuted(bool muted) { mixer_->SetMuted(muted); }
  bool muted() const { return mixer_->muted(); }

  bool hasDevice() const;
  AudioMixer& mixer() { return *mixer_; }

 private:
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioMixer> mixer_;
};
