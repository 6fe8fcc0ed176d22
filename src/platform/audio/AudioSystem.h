#pragma once
// The game's sound: the effects and the music generated at start-up, a mixer and the audio
// device. The window application opens the device; without it (headless runs, no audio driver)
// nothing is heard, and Mix can be called directly, as the offline recording does. Reach it as
// Engine::Current().FindSystem<AudioSystem>(), or play through Cue, which is silent where the
// application started no sound.
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineSystem.h"

class AudioDevice;

class AudioSystem final : public EngineSystem {
 public:
  /// The mixer's rate; the device is asked for it and SDL converts when the hardware differs
  /// [Units: Hz].
  static constexpr int kFallbackRate = 48000;

  AudioSystem();
  ~AudioSystem() override;

  /// Opens the default output and starts pulling the mixer; false (logged) when there is none.
  bool StartDevice();

  /// Plays a generated effect (SoundSynth::Names) at `volume` [Limit: 0..1] times the effect's
  /// own level in the mix; false while muted or for an unknown name.
  bool Play(const std::string& name, float volume = 1.0f);
  /// Play on the current engine's audio system, when the application started one.
  static bool Cue(const std::string& name, float volume = 1.0f);
  /// The effect's level in the mix, so a footstep stays under a blast [Limit: 0..1].
  static float MixLevel(const std::string& name);

  /// Music fades across screens at this rate, so a change of screen never cuts it: the loudest
  /// layer takes 0.75 s [Units: gain/s].
  static constexpr float kScreenGlide = 0.6f;

  /// The menus' calm loop fades in, and the run's music out.
  void StartMenuMusic();
  /// The run's music: the menu loop fades out as the calm layer fades in.
  void StartMusic();
  /// The music's drive and lead layers come in as `intensity` [Limit: 0..1] grows.
  void SetMusicIntensity(float intensity);
  /// All music fades out.
  void StopMusic();
  /// The music calls on the current engine's audio system, when there is one.
  static void CueMenuMusic();
  static void CueMusicStart();
  static void CueMusicIntensity(float intensity);
  static void CueMusicStop();

  /// The game's sound switch: muted while it is off.
  void SetMuted(bool muted) { mixer_->SetMuted(muted); }
  bool muted() const { return mixer_->muted(); }
  /// The player's volume, over everything [Limit: 0..1]; 1 until the application sets it.
  void SetVolume(float volume) { mixer_->SetMasterVolume(volume); }
  /// The music's and the effects' own volumes, under the player's [Limit: 0..1]; 1 until set.
  void SetMusicVolume(float volume) { mixer_->SetMusicVolume(volume); }
  void SetEffectsVolume(float volume) { mixer_->SetEffectsVolume(volume); }
  /// The sound stands still while the game does.
  void Paused(bool paused) override { mixer_->SetPaused(paused); }

  bool hasDevice() const;
  AudioMixer& mixer() { return *mixer_; }

 private:
  static AudioSystem* Running();

  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioMixer> mixer_;
};
