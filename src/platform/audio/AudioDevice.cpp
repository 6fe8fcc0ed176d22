/*
 * Connects SDL's default audio output to a mixer. Open leaves the device paused; Start publishes
 * the mixer and only then unpauses, after which SDL's audio thread asks Pull for each buffer until
 * Close. The mixer pointer is atomic because both threads use it.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioMixer.h"

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(int preferredRate) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = preferredRate;  // kept: SDL converts, so the generated sounds need no resampling
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms at 48 kHz: short enough for effects, safe from underruns
  want.callback = &AudioDevice::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows SDL no departure from the requested spec, so Pull can count on interleaved
  // stereo floats.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error_ = SDL_GetError();
    // id_ is still 0 here, so Close only gives back the subsystem reference.
    Close();
    return false;
  }
  id_ = id;
  rate_ = have.freq;
  return true;
}

std::string AudioDevice::driverName() const {
  const char* name = id_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

void AudioDevice::Start(AudioMixer& mixer) {
  if (!id_) return;
  mixer_.store(&mixer);
  SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::Close() {
  if (id_) {
    SDL_CloseAudioDevice(id_);  // waits for the callback to return
    id_ = 0;
  }
  mixer_.store(nullptr);
  rate_ = 0;
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void AudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  AudioMixer* mixer = device->mixer_.load();
  if (!mixer) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  // A stereo frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}
