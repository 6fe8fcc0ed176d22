#pragma once
// The SDL audio output: stereo float at the device's rate, pulled from a mixer on SDL's audio
// thread. SDL converts to whatever the hardware takes.
#include <atomic>
#include <cstdint>
#include <string>

class AudioMixer;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the default output, paused, asking for `preferredRate` [Units: Hz]; false (with
  /// the reason in error()) when the platform has no audio.
  bool Open(int preferredRate = 48000);
  bool isOpen() const { return id_ != 0; }
  /// The rate the device runs at [Units: Hz]; 0 when closed.
  int sampleRate() const { return rate_; }
  const std::string& error() const { return error_; }
  /// The driver in use ("pulseaudio", "alsa", "dummy", …).
  std::string driverName() const;

  /// Starts playback pulling `mixer`, which must outlive the device (or Close).
  void Start(AudioMixer& mixer);
  void Close();

 private:
  static void Pull(void* self, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  int rate_ = 0;
  bool subsystem_ = false;
  std::atomic<AudioMixer*> mixer_{nullptr};
  std::string error_;
};
