/*
 * Keeps named clips and turns the ones in play into stereo output. Control calls only edit shared
 * state under one mutex: Play appends a one-shot voice, PlayLoop and the fades set a loop's target
 * gain. Mix takes the same mutex and does the rest, reading samples, moving gains and dropping
 * what has ended, so nothing advances or finishes until it is called.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {
constexpr float kKnee = 0.8f;

// Linear below the knee; above it a rational shoulder y / (1 + y) that meets the line with the
// same slope and nears 1 only slowly, so loud sums are squeezed, never cut flat.
float SoftClip(float x) {
  // The shoulder works on the magnitude and the sign is put back at the end. For 1.2, y is 0.4 /
  // 0.2 = 2, which gives 0.8 + 0.2 * 2 / 3, about 0.93.
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  float headroom = 1.0f - kKnee;
  float y = (a - kKnee) / headroom;
  float bent = kKnee + headroom * y / (1.0f + y);
  return x < 0.0f ? -bent : bent;
}
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate) {}

void AudioMixer::AddSound(const std::string& name, AudioClip clip) {
  // The clip is wrapped before the lock is taken, so Mix does not wait for the allocation. Voices
  // and loops hold their own reference, so replacing a sound leaves those already playing on the
  // old clip.
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  std::lock_guard lock(mutex_);
  sounds_[name] = std::move(shared);
}

std::shared_ptr<const AudioClip> AudioMixer::FindSound(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}

bool AudioMixer::Play(const std::string& name, float volume) {
  std::lock_guard lock(mutex_);
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    Log::Warning("Audio: no sound named '" + name + "'.");
    return false;
  }
  if (muted_) return false;
  // New voices go to the back, so the front is the oldest.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({it->second, 0, std::clamp(volume, 0.0f, 1.0f)});
  return true;
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::PlayLoop(const std::string& name, float gain, float glide) {
  std::lock_guard lock(mutex_);
  auto it = sounds_.find(name);
  // An empty clip is refused because the modulo below and the sample read in Mix both need at
  // least one sample.
  if (it == sounds_.end() || it->second->samples.empty()) {
    Log::Warning("Audio: no loop named '" + name + "'.");
    return false;
  }
  gain = std::clamp(gain, 0.0f, 1.0f);
  for (Loop& loop : loops_) {
    if (loop.name != name) continue;
    loop.target = gain;
    loop.glide = glide;
    // Takes back a layer that was fading out; it glides on from its present gain.
    loop.ending = false;
    return true;
  }
  const size_t start = loops_.empty() ? 0 : loops_.front().position % it->second->samples.size();
  loops_.push_back({name, it->second, start, 0.0f, gain, glide, false});
  return true;
}

void AudioMixer::FadeOutLoop(const std::string& name, float glide) {
  std::lock_guard lock(mutex_);
  for (Loop& loop : loops_) {
    if (loop.name != name) continue;
    loop.target = 0.0f;
    loop.glide = glide;
    // The layer stays in the list, and in activeLoopCount, until Mix has brought its gain to zero.
    loop.ending = true;
  }
}

void AudioMixer::FadeOutLoops(float glide) {
  std::lock_guard lock(mutex_);
  for (Loop& loop : loops_) {
    loop.target = 0.0f;
    loop.glide = glide;
    loop.ending = true;
  }
}

float AudioMixer::loopTarget(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const Loop& loop : loops_) {
    if (loop.name == name) return loop.target;
  }
  return 0.0f;
}

int AudioMixer::activeLoopCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(loops_.size());
}

int AudioMixer::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioMixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool AudioMixer::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetMusicVolume(float volume) {
  std::lock_guard lock(mutex_);
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetEffectsVolume(float volume) {
  std::lock_guard lock(mutex_);
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const size_t count = static_cast<size_t>(frames);
  std::fill(out, out + 2 * count, 0.0f);
  std::lock_guard lock(mutex_);
  // Returning after the fill but before any position or gain moves is what lets a resume continue
  // exactly.
  if (paused_) return;
  for (Voice& v : voices_) {
    const auto& samples = v.clip->samples;
    size_t n = std::min(count, samples.size() - v.position);
    for (size_t i = 0; i < n; ++i) {
      float s = samples[v.position + i] * v.volume * effectsVolume_;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    v.position += n;
  }
  for (Loop& loop : loops_) {
    // The most the gain may move per sample. At glide 0.6 and 48000 Hz that is 0.0000125, so 0 to
    // 0.45 takes 36000 samples. A negative glide would turn the clamp's bounds round.
    const float step = loop.glide / static_cast<float>(sampleRate_);
    const auto& samples = loop.clip->samples;
    for (size_t i = 0; i < count; ++i) {
      loop.gain += std::clamp(loop.target - loop.gain, -step, step);
      const float s = samples[loop.position] * loop.gain * musicVolume_;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      if (++loop.position == samples.size()) loop.position = 0;
    }
  }
  // The last step is clamped to the remaining distance, so a fading gain lands on exactly zero.
  std::erase_if(loops_, [](const Loop& l) { return l.ending && l.gain <= 0.0f; });
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.position >= v.clip->samples.size(); }),
                voices_.end());
  if (muted_) {
    std::fill(out, out + 2 * count, 0.0f);
    return;
  }
  // Master volume comes before the clip, so a sum of 1.6 at volume 0.5 becomes 0.8 and passes
  // unbent.
  for (size_t i = 0; i < 2 * count; ++i) out[i] = SoftClip(out[i] * masterVolume_);
}
