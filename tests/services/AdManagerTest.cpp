// Rewarded videos as the game asks for them: Reward is paid once, after a video watched to its
// end has closed, whatever the player presses and whatever the SDK repeats; a video that ends
// without its reward pays nothing and says so.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AdRig.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

// Plays rewarded videos on the rig's house ad screen and counts what they pay. Init starts a load,
// and once the video is ready a request fills Reward's type and callback and opens the screen.
// Playing to the end only raises isRewardedCompleted; the close that follows calls the callback
// and clears the flag, while a close without it goes to the closed-without-reward listeners. With
// no video ready, the test switch pays inside the request instead. Time passes only through the
// rig's frames, so each wait runs a tenth of a second past the load or the video.
TEST(AdManagerTest, AVideoWatchedToTheEndPaysOnceOnTheCloseNotOnTheReward) {
  AdRig rig;
  rig.ads->Init();
  rig.Seconds(AdRig::kLoad + 0.1f);
  ASSERT_TRUE(rig.ads->IsRewardedReady());
  rig.Ask();
  rig.Seconds(AdRig::kVideo + 0.1f);
  EXPECT_TRUE(AdManager::isRewardedCompleted) << "the reward is reported";
  EXPECT_EQ(rig.paid, 0) << "but paid only on the close";
  ASSERT_TRUE(rig.Shown(HouseAdCanvas::kCloseName));
  EXPECT_FALSE(rig.Shown(HouseAdCanvas::kSkipName));

  rig.Tap(rig.CentreOf(HouseAdCanvas::kCloseName));
  rig.Frames(2);
  EXPECT_EQ(rig.paid, 1);
  EXPECT_FALSE(rig.screen->isOpen());
  EXPECT_FALSE(AdManager::isRewardedCompleted);
  // Long enough for another load to finish, which must not pay again.
  rig.Seconds(AdRig::kLoad + 0.5f);
  EXPECT_EQ(rig.paid, 1);
  EXPECT_EQ(rig.closedWithoutReward, 0);
}

TEST(AdManagerTest, AVideoClosedEarlyPaysNothingAndTheNextCompletedOnePaysWhatRewardThenHolds) {
  AdRig rig;
  rig.ads->Init();
  rig.Seconds(AdRig::kLoad + 0.1f);
  // Each request has its own counter, so a payment to the wrong callback shows.
  int skipped = 0, keys = 0;
  rig.Ask(AdType::SkipLevel, &skipped);
  // One second into a three-second video, so the reward has not been reported.
  rig.Seconds(1.0f);
  ASSERT_TRUE(rig.Shown(HouseAdCanvas::kSkipName));
  EXPECT_FALSE(rig.Shown(HouseAdCanvas::kCloseName)) << "the close button waits for the end";
  rig.Tap(rig.CentreOf(HouseAdCanvas::kSkipName));
  rig.Frames(2);
  EXPECT_FALSE(rig.screen->isOpen());
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(rig.closedWithoutReward, 1) << "the listeners hear of the close";

  rig.Seconds(AdRig::kLoad + 0.1f);
  ASSERT_TRUE(rig.ads->IsRewardedReady()) << "another video loads after the close";
  // Replaces the type and callback left by the skipped video, so the old request can't be paid by
  // this one.
  rig.Ask(AdType::GetKey, &keys);
  rig.Seconds(AdRig::kVideo + 0.1f);
  // Esc closes as the button does.
  rig.Key(KeyCode::Escape);
  rig.Frames(2);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(skipped, 0);
  // Still the one from the skipped video: a close that pays does not reach these listeners.
  EXPECT_EQ(rig.closedWithoutReward, 1);
}

TEST(AdManagerTest, TheTestSwitchWithNoVideoPaysAtOnceForThePayingTypesOnly) {
  struct Case {
    AdType type;
    bool pays;
  };
  for (const Case& c : {Case{AdType::None, false}, Case{AdType::SkipLevel, true}, Case{AdType::FlyingGoldX, false}, Case{AdType::VideoGoldX, true},
                        Case{AdType::SuccessClaimX, true}, Case{AdType::GetKey, true}, Case{AdType::FillBarKeep, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    AdRig rig(/*noFill=*/true);
    rig.ads->Init();
    rig.Seconds(0.5f);
    ASSERT_FALSE(rig.ads->IsRewardedReady());
    rig.Ask(c.type);
    EXPECT_EQ(rig.paid, 0) << "with the switch off nothing happens";
    rig.ads->isTest = true;
    // No frame runs between this call and the next check, so the payment has to happen inside the
    // request.
    rig.Ask(c.type);
    EXPECT_EQ(rig.paid, c.pays ? 1 : 0) << "at once, inside the call";
    EXPECT_FALSE(rig.screen->isOpen());
    EXPECT_FALSE(AdManager::isRewardedCompleted);
    rig.Frames(3);
    // Frames that follow must not pay a second time.
    EXPECT_EQ(rig.paid, c.pays ? 1 : 0);
    EXPECT_EQ(rig.closedWithoutReward, 0);
  }
}

TEST(AdManagerTest, TwoRequestsBeforeAVideoOpensPayOnlyTheSecond) {
  for (bool testSwitch : {false, true}) {
    SCOPED_TRACE(testSwitch ? "test switch on" : "test switch off");
    AdRig rig;
    rig.ads->Init();
    // The switch matters only when no video is ready. Here one is, so neither request may pay
    // before the close, whichever way the switch stands.
    rig.ads->isTest = testSwitch;
    rig.Seconds(AdRig::kLoad + 0.1f);
    int first = 0, second = 0;
    rig.Ask(AdType::VideoGoldX, &first);
    rig.Ask(AdType::SuccessClaimX, &second);
    EXPECT_EQ(second, 0) << "the second request waits for the video under way";
    rig.Seconds(AdRig::kVideo + 0.1f);
    rig.screen->RequestClose();
    rig.Frames(2);
    // Reward holds a single callback, and the second request replaced the first one's.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
  }
}

TEST(AdManagerTest, ARewardIsPaidOnceWhateverThePlayerPressesOrTheSdkRepeats) {
  struct Case {
    const char* name;
    std::function<void(AdRig&)> whilePlaying;  // after the reward, before the close
    std::function<void(AdRig&)> afterClose;
  };
  const Case cases[] = {
      {"the reward reported again", [](AdRig& r) { r.ads->OnVideoComplete("again"); }, nullptr},
      {"a press on the claim button under the screen", [](AdRig& r) { r.Tap(AdRig::ClaimPoint()); }, nullptr},
      {"a request with the test switch on", [](AdRig& r) { r.ads->isTest = true; r.Ask(); }, nullptr},
      {"a reward reported after the close, then a second close", nullptr,
       [](AdRig& r) {
         // The same order of calls that pays for a real video, a report and then a close, but for
         // a reward already spent.
         r.ads->OnVideoComplete("late");
         r.ads->OnVideoDismiss();
       }},
      {"a second close", nullptr, [](AdRig& r) { r.ads->OnVideoDismiss(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdRig rig;
    rig.ads->Init();
    rig.Seconds(AdRig::kLoad + 0.1f);
    // The first request comes through the button itself, so a case can repeat the very same press
    // while the screen covers it.
    rig.Tap(AdRig::ClaimPoint());
    ASSERT_EQ(rig.claimPresses, 1);
    ASSERT_TRUE(rig.screen->isOpen());
    rig.Seconds(AdRig::kVideo + 0.1f);
    // A case leaves out a step by passing nullptr, which makes an empty function that tests false.
    if (c.whilePlaying) c.whilePlaying(rig);
    EXPECT_EQ(rig.claimPresses, 1) << "the screen takes every press";
    rig.screen->RequestClose();
    rig.Frames(2);
    if (c.afterClose) c.afterClose(rig);
    rig.Frames(2);
    EXPECT_EQ(rig.paid, 1);
    EXPECT_EQ(rig.closedWithoutReward, 0);
  }
}

TEST(AdManagerTest, TheAppKeysReachTheSdkButNeverTheLog) {
  // The process id keeps test processes running side by side from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("runaway-ads-settings-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. The word given for videoSeconds is not a number, on purpose.
  std::ofstream(file) << R"({"ads": {"iosAppKey": "IOSKEY123", "androidAppKey": "ANDKEY456", "videoSeconds": "long"}})";
  LogCapture log;
  ASSERT_TRUE(Settings::Load(file.string()));
  {
    AdRig rig;
    rig.ads->IOS_APP_KEY = Settings::GetString("ads.iosAppKey");
    rig.ads->ANDROID_APP_KEY = Settings::GetString("ads.androidAppKey");
    // Read only for the error it logs; the result is not used.
    Settings::GetFloat("ads.videoSeconds", AdRig::kVideo, 1.0f, 120.0f);
    rig.ads->Init();
    EXPECT_EQ(rig.ads->APP_KEY, "IOSKEY123") << "every platform but Android takes the iOS key";
    rig.ads->ShowRewardedVideo();  // none ready yet: the show fails
    rig.Seconds(AdRig::kLoad + 0.1f);
    rig.WatchToTheEnd();
    EXPECT_EQ(rig.paid, 1);
  }
  Settings::Reset();
  std::filesystem::remove(file);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "House ads started (app key set)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ads.videoSeconds"));
  for (const LogLine& line : log.Lines()) {
    // Looks for the tail of the key, so a log line that cut off its start would be caught too.
    EXPECT_EQ(line.text.find("KEY123"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("KEY456"), std::string::npos) << line.text;
  }
}
