// The desktop's rewarded videos: ready a load delay after Init and after each close, on
// unscaled time; events in the order opened, reward granted, closed, on the main thread and
// never inside the call that caused them; no fill means no video, and a show that fails.
#include <string>
#include <thread>
#include <vector>

#include "AdRig.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
// What the SDK reported, in order, and whether each came on the main thread.
struct Heard {
  // The handlers write one short text per event here, so a test compares order and content in one
  // step.
  std::vector<std::string> events;
  // Set by |= and never cleared, so a single event on another thread is remembered to the end.
  bool offMainThread = false;

  // The main thread is taken to be the one that calls this. The handlers keep a pointer to this
  // object, so it must stay where it is for as long as events can arrive.
  RewardedVideoEvents Events() {
    const std::thread::id main = std::this_thread::get_id();
    auto note = [this, main](std::string what) {
      offMainThread |= std::this_thread::get_id() != main;
      events.push_back(std::move(what));
    };
    RewardedVideoEvents e;
    e.opened = [note] { note("opened"); };
    e.rewardGranted = [note](const std::string& placement) { note("reward " + placement); };
    e.closed = [note] { note("closed"); };
    e.availabilityChanged = [note](bool available) { note(available ? "available" : "unavailable"); };
    e.showFailed = [note](const std::string& error) { note("failed: " + error); };
    return e;
  }
};
using Events = std::vector<std::string>;
}  // namespace

TEST(HouseAdVideoTest, EventsComeInOrderOnTheMainThreadAndNeverInsideTheCallThatCausedThem) {
  AdRig rig;
  Heard heard;
  rig.video->Init("key", heard.Events());
  // The extra 0.1 s carries the clock clear of the load delay, so frame rounding cannot decide the
  // result.
  rig.Seconds(AdRig::kLoad + 0.1f);
  ASSERT_EQ(heard.events, Events({"available"}));

  rig.video->ShowRewardedVideo();
  EXPECT_TRUE(rig.screen->isOpen()) << "the screen opens at once";
  EXPECT_EQ(heard.events.size(), 1u) << "the events wait for the next frame";
  rig.Frames(1);
  // Opening uses up the loaded video, hence "unavailable" straight after "opened" in the same
  // frame.
  EXPECT_EQ(heard.events, Events({"available", "opened", "unavailable"}));
  rig.Seconds(AdRig::kVideo + 0.1f);
  // The reward comes when the countdown has run out, while the screen is still open; closing is a
  // separate event.
  EXPECT_EQ(heard.events.back(), "reward DefaultRewardedVideo");
  rig.screen->RequestClose();
  // Still the reward: RequestClose has returned, but its event is held for the next frame.
  EXPECT_EQ(heard.events.back(), "reward DefaultRewardedVideo");
  rig.Frames(1);
  EXPECT_EQ(heard.events.back(), "closed");
  // The next video's load delay counts from the close, so one more delay brings the second
  // "available".
  rig.Seconds(AdRig::kLoad + 0.1f);
  EXPECT_EQ(heard.events, Events({"available", "opened", "unavailable", "reward DefaultRewardedVideo", "closed", "available"}));
  EXPECT_FALSE(heard.offMainThread);
}

TEST(HouseAdVideoTest, TheLoadDelayAndTheCountdownRunWhileGameTimeStandsStill) {
  AdRig rig;
  Heard heard;
  rig.video->Init("", heard.Events());
  // With game time frozen, anything that counted scaled seconds would never get ready below.
  Time::timeScale = 0.0f;
  rig.Seconds(AdRig::kLoad - 0.1f);
  EXPECT_FALSE(rig.video->IsRewardedVideoAvailable());
  // The two waits bracket the delay: 0.1 s short of it, then 0.1 s past it.
  rig.Seconds(0.2f);
  EXPECT_TRUE(rig.video->IsRewardedVideoAvailable());

  rig.video->ShowRewardedVideo();
  rig.Frames(1);
  // The countdown rounds up. Just after the start nearly 3 s are left, shown as "3"; after 1.5 s
  // more about 1.5 s are left, shown as "2", with the progress at one half.
  EXPECT_EQ(rig.screen->countdown->text, "3");
  rig.Seconds(1.5f);
  EXPECT_EQ(rig.screen->countdown->text, "2");
  EXPECT_NEAR(rig.screen->progress->fillAmount, 0.5f, 0.02f);
  EXPECT_TRUE(rig.Shown("HouseAdTimer"));
  // 1.5 s and 1.6 s make 3.1 s, just past the 3 s video.
  rig.Seconds(1.6f);
  EXPECT_FALSE(rig.Shown("HouseAdTimer")) << "the countdown gives way to the close button";
  EXPECT_TRUE(rig.Shown(HouseAdCanvas::kCloseName));
  EXPECT_EQ(heard.events.back(), "reward DefaultRewardedVideo");
}

TEST(HouseAdVideoTest, WithNoFillNoVideoIsEverReadyAndAShowFails) {
  AdRig rig(/*noFill=*/true);
  Heard heard;
  rig.video->Init("", heard.Events());
  rig.Seconds(10.0f);
  EXPECT_FALSE(rig.video->IsRewardedVideoAvailable());
  // The refusal shows at once in the screen that stays closed, but its reason is reported a frame
  // later.
  rig.video->ShowRewardedVideo();
  EXPECT_FALSE(rig.screen->isOpen());
  EXPECT_TRUE(heard.events.empty()) << "not inside the call";
  rig.Frames(1);
  EXPECT_EQ(heard.events, Events({"failed: no fill"}));
}

TEST(HouseAdVideoTest, AShowWhileNoneIsReadyFailsAndAShowingVideoIsNotShownTwice) {
  AdRig rig;
  Heard heard;
  rig.video->Init("", heard.Events());
  // Asked straight after Init, before the load delay has passed. The failure does not disturb the
  // load: "available" still follows in its time.
  rig.video->ShowRewardedVideo();
  rig.Frames(1);
  EXPECT_EQ(heard.events, Events({"failed: no video loaded yet"}));
  rig.Seconds(AdRig::kLoad + 0.1f);
  rig.video->ShowRewardedVideo();
  // Second call in the same frame. The first call's events are already waiting, so the failure is
  // queued behind them and "opened" appears once.
  rig.video->ShowRewardedVideo();
  rig.Frames(1);
  EXPECT_EQ(heard.events, Events({"failed: no video loaded yet", "available", "opened", "unavailable", "failed: a video is already showing"}));
}
