/*
 * Runs rewarded videos as a small state machine driven by Update. Init starts Loading, the load
 * delay leads to Ready, ShowRewardedVideo moves on to Showing, and Close goes back to Loading;
 * with noFill the state is Empty instead. SDK events are posted as copies of the callbacks, so
 * they no longer depend on this object when they run.
 */
#include "platform/sdk/HouseAdVideo.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorkQueue.h"
#include "platform/sdk/HouseAdScreen.h"

HouseAdVideo::~HouseAdVideo() { Uninstall(this); }

void HouseAdVideo::Awake() {
  Install(this);
  if (screen) {
    // The screen keeps this callback, so it holds a checked Ref: a request after this object is
    // gone does nothing.
    screen->onCloseRequested = [self = Ref<HouseAdVideo>(this)] {
      if (self) self->Close();
    };
  }
}

void HouseAdVideo::Init(const std::string& appKey, RewardedVideoEvents events) {
  events_ = std::move(events);
  // The key itself is a secret: say only whether there is one.
  std::ostringstream line;
  line << "House ads started (" << (appKey.empty() ? "no app key set" : "app key set") << "): ";
  if (noFill) {
    line << "no fill, no video will be ready.";
  } else {
    line << "a video is ready " << loadDelaySeconds << " s after each close, and plays " << videoSeconds << " s.";
  }
  // A desktop has no ad network: without a key that is as it should be, not news.
  Log::Write(appKey.empty() ? LogLevel::Debug : LogLevel::Info, line.str());
  StartLoading();
}

void HouseAdVideo::StartLoading() {
  if (noFill) {
    state_ = State::Empty;
    return;
  }
  state_ = State::Loading;
  since_ = Time::unscaledTime + loadDelaySeconds;
}

void HouseAdVideo::ShowRewardedVideo() {
  if (state_ != State::Ready) {
    // These are string literals, so the pointer is still valid when the posted callback runs.
    const char* why = state_ == State::Showing ? "a video is already showing" : noFill ? "no fill" : "no video loaded yet";
    Post([failed = events_.showFailed, why] {
      if (failed) failed(why);
    });
    return;
  }
  state_ = State::Showing;
  since_ = Time::unscaledTime;
  granted_ = false;
  if (screen) screen->Open(videoSeconds);
  Post(events_.opened);
  Post([changed = events_.availabilityChanged] {
    if (changed) changed(false);
  });
}

float HouseAdVideo::Played() const { return static_cast<float>(Time::unscaledTime - since_); }

// Update calls this on each frame past the end and Close may call it too; granted_ keeps it to one
// reward per showing.
void HouseAdVideo::Grant() {
  if (granted_) return;
  granted_ = true;
  Post([granted = events_.rewardGranted] {
    if (granted) granted(kPlacement);
  });
}

// With videoSeconds at 8, closing at 5 s posts just the closed event, while closing at 8 s posts
// the reward first. A second request finds the state changed and is ignored.
void HouseAdVideo::Close() {
  if (state_ != State::Showing) return;
  // Esc on the frame the video ends may come before this frame's update has granted it.
  if (Played() >= videoSeconds) Grant();
  if (screen) screen->Hide();
  Post(events_.closed);
  StartLoading();
}

void HouseAdVideo::Update() {
  if (state_ == State::Loading && Time::unscaledTime >= since_) {
    state_ = State::Ready;
    Post([changed = events_.availabilityChanged] {
      if (changed) changed(true);
    });
  } else if (state_ == State::Showing) {
    if (screen) screen->ShowPlayed(Played(), videoSeconds);
    if (Played() >= videoSeconds) Grant();
  }
}

void HouseAdVideo::Post(std::function<void()> event) {
  if (event) WorkQueue::Main().Post(std::move(event));
}
