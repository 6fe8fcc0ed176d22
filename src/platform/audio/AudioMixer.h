#pragma once
// Sums the voices of named sounds, and the looping layers of the music, into interleaved stereo. Thread-safe: the device's audio
// thread calls Mix while the main thread plays sounds and flips the mute switch. Works without
// any device, so it can be pulled directly.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class AudioMixer {
 public:
  /// A layer's gain moves at most this much per second unless told otherwise, so changes never
  /// click [Units: 1/s].
  static constexpr float kLoopGlide = 2.0f;
  /// Voices beyond this take the place of the oldest.
  static constexpr int kMaxVoices = 24;

  /// [Units: Hz] of every sound added and of the output.
  explicit AudioMixer(int sampleRate);

  int sampleRate() const { return sampleRate_; }

  /// Adds or replaces a sound; its samples must be at the mixer's rate.
  void AddSound(const std::string& name, AudioClip clip);
  std::shared_ptr<const AudioClip> FindSound(const std::string& name) const;

  /// Starts a voice of the sound at `volume` [Limit: 0..1]. Returns false, and plays nothing,
  /// while muted or for an unknown name (logged).
  bool Play(const std::string& name, float volume = 1.0f);
  void StopAll();
  int activeVoiceCount() const;

  /// Starts the sound as a looping layer at `gain` [Limit: 0..1], or, when it loops already,
  /// glides it there at `glide` [Units: gain/s, > 0]. Layers of one length stay in step: a new
  /// one joins at the place the first is at. False for an unknown name (logged); loops run on
  /// while muted.
  bool PlayLoop(const std::string& name, float gain, float glide = kLoopGlide);
  /// Glides the layer to silence at `glide` and then drops it; nothing for one not looping.
  void FadeOutLoop(const std::string& name, float glide = kLoopGlide);
  /// Glides every layer to silence and then drops it.
  void FadeOutLoops(float glide = kLoopGlide);
  /// The gain a layer is gliding to; 0 for one that is not looping.
  float loopTarget(const std::string& name) const;
  int activeLoopCount() const;

  /// Muted output is silent; voices playing go on to their ends unheard.
  void SetMuted(bool muted);
  bool muted() const;
  /// [Limit: 0..1]
  void SetMasterVolume(float volume);
  /// The music's layers and the effects' voices, each under the master volume [Limit: 0..1].
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  /// Paused output is silent and holds every voice and layer where it is, to go on from there
  /// at the resume; sounds started meanwhile wait for it too.
  void SetPaused(bool paused);
  bool paused() const;


  /// Writes `frames` interleaved stereo frames (2 × frames floats) and advances the voices.
  /// Sums up to about 0.8 pass unchanged; louder sums are bent smoothly to stay inside ±1.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    float volume = 1.0f;
  };
  struct Loop {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    float gain = 0.0f;
    float target = 0.0f;
    float glide = kLoopGlide;
    /// Dropped once silent.
    bool ending = false;
  };

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const AudioClip>> sounds_;
  std::vector<Voice> voices_;
  std::vector<Loop> loops_;
  bool muted_ = false;
  bool paused_ = false;
  float masterVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};
