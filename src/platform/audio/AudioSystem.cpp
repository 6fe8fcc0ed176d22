#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <map>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Every effect peaks alike when generated; these levels set how loud each is in the mix. The
// footsteps come many times a second and sit low; a blast or a knock-out is an event.
const std::map<std::string, float>& MixLevels() {
  static const std::map<std::string, float> levels{
      {"coin", 0.6f},  {"hit", 0.9f},      {"whoosh", 0.6f}, {"explosion", 1.0f}, {"win", 0.8f},
      {"lose", 0.8f},  {"click", 0.5f},    {"tap", 0.6f},    {"footstep", 0.22f}, {"wake", 0.45f},
      {"thud", 0.75f}, {"fuse", 0.45f},    {"fever", 0.5f},  {"car", 0.7f}, {"key", 0.6f}, {"chest", 0.7f},
      {"sting_win", 0.75f}, {"sting_fail", 0.7f}, {"fill", 0.4f},  {"reveal", 0.7f},   {"search", 0.45f},
      {"purchase", 0.7f},   {"countdown", 0.35f}, {"unlock", 0.55f}};
  return levels;
}
// The music sits under the effects, and the menus' loop under the run's music.
constexpr float kMusicLevel = 0.45f;
constexpr float kMenuMusicLevel = 0.35f;
}  // namespace

AudioSystem::AudioSystem()
    : device_(std::make_unique<AudioDevice>()), mixer_(std::make_unique<AudioMixer>(kFallbackRate)) {
  for (const auto& name : SoundSynth::Names()) mixer_->AddSound(name, SoundSynth::Generate(name, kFallbackRate));
  for (const auto& name : SoundSynth::MusicLayers()) mixer_->AddSound(name, SoundSynth::GenerateMusic(name, kFallbackRate));
  mixer_->AddSound(SoundSynth::kMenuMusic, SoundSynth::GenerateMusic(SoundSynth::kMenuMusic, kFallbackRate));
}

AudioSystem::~AudioSystem() {
  // The audio thread must stop pulling before the mixer goes.
  device_->Close();
}

bool AudioSystem::StartDevice() {
  if (!device_->Open(kFallbackRate)) {
    Log::Info("Audio: no device (" + device_->error() + "); sound is silent.");
    return false;
  }
  Log::Info("Audio: " + std::to_string(device_->sampleRate()) + " Hz stereo on '" + device_->driverName() + "'.");
  device_->Start(*mixer_);
  return true;
}

bool AudioSystem::Play(const std::string& name, float volume) { return mixer_->Play(name, volume * MixLevel(name)); }

float AudioSystem::MixLevel(const std::string& name) {
  auto it = MixLevels().find(name);
  return it == MixLevels().end() ? 1.0f : it->second;
}

AudioSystem* AudioSystem::Running() { return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr; }

bool AudioSystem::Cue(const std::string& name, float volume) {
  AudioSystem* audio = Running();
  return audio && audio->Play(name, volume);
}

void AudioSystem::StartMenuMusic() {
  mixer_->PlayLoop(SoundSynth::kMenuMusic, kMenuMusicLevel, kScreenGlide);
  for (const auto& layer : SoundSynth::MusicLayers()) mixer_->FadeOutLoop(layer, kScreenGlide);
}

void AudioSystem::StartMusic() {
  mixer_->FadeOutLoop(SoundSynth::kMenuMusic, kScreenGlide);
  const auto& layers = SoundSynth::MusicLayers();
  // Layers still fading from the last run are taken back where they are, without a seam.
  mixer_->PlayLoop(layers[0], kMusicLevel, kScreenGlide);
  for (size_t i = 1; i < layers.size(); ++i) mixer_->PlayLoop(layers[i], 0.0f);
}

void AudioSystem::SetMusicIntensity(float intensity) {
  intensity = std::clamp(intensity, 0.0f, 1.0f);
  const auto& layers = SoundSynth::MusicLayers();
  // The drum layer comes in over the first half, the lead over the second.
  mixer_->PlayLoop(layers[1], kMusicLevel * std::clamp(intensity * 2.0f, 0.0f, 1.0f));
  mixer_->PlayLoop(layers[2], kMusicLevel * std::clamp(intensity * 2.0f - 1.0f, 0.0f, 1.0f));
}

void AudioSystem::StopMusic() { mixer_->FadeOutLoops(kScreenGlide); }

void AudioSystem::CueMenuMusic() {
  if (AudioSystem* audio = Running()) audio->StartMenuMusic();
}

void AudioSystem::CueMusicStart() {
  if (AudioSystem* audio = Running()) audio->StartMusic();
}

void AudioSystem::CueMusicIntensity(float intensity) {
  if (AudioSystem* audio = Running()) audio->SetMusicIntensity(intensity);
}

void AudioSystem::CueMusicStop() {
  if (AudioSystem* audio = Running()) audio->StopMusic();
}

bool AudioSystem::hasDevice() const { return device_->isOpen(); }
