#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

AudioSystem::AudioSystem() : device_(std::make_unique<AudioDevice>()) {
  int rate = kFallbackRate;
  if (device_->Open(kFallbackRate)) {
    rate = device_->sampleRate();
    Log::Info("Audio: " + std::to_string(rate) + " Hz stereo on '" + device_->driverName() + "'.");
  } else {
    Log::Info("Audio: no device (" + device_->error() + "); sound is silent.");
  }
  mixer_ = std::make_unique<AudioMixer>(rate);
  for (const auto& name : SoundSynth::Names()) mixer_->AddSound(name, SoundSynth::Generate(name, rate));
  device_->Start(*mixer_);
}

AudioSystem::~AudioSystem() {
  // The audio thread must stop pulling before the mixer goes.
  device_->Close();
}

bool AudioSystem::Play(const std::string& name, float volume) { return mixer_->Play(name, volume); }

bool AudioSystem::hasDevice() const { return device_->isOpen(); }
