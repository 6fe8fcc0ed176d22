// The analytics reports as the game sends them: won levels, rewarded videos and the run time to
// the attribution and social services; the remote configuration's fetch deciding whether the
// analytics events go out; one manager of each kind; no key in any log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "AdRig.h"
#include "AnalyticsRig.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/LocalSocial.h"
#include "services/AppsFlyerManager.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"

namespace {
// The main scene's managers that matter here, started as on the game's first frame.
struct StartedGame {
  // Members are set up before the constructor's body runs, so the engine exists when the body
  // creates its objects. Declare the AnalyticsRig before a StartedGame, so that this engine ends
  // while the data folder is still there.
  Engine engine;
  GameManager* gm = nullptr;

  StartedGame() {
    GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    AnalyticsRig::Build();
    // The social service starts on its own time, so frames run until it is ready and a test's
    // first report finds it initialized.
    EXPECT_TRUE(AnalyticsRig::FramesUntil(engine, [] { return SocialSdk::Current()->IsInitialized(); }));
  }
  // Sets the state directly, without playing a level. The one frame that follows both passes the
  // level and reports it.
  void WinLevel() {
    gm->gameStates = GameStates::Success;
    engine.RunFrame(1.0f / 60.0f);
  }
};

// Keeps the order of the log, so a caller can check that one report came before another.
std::vector<std::string> AdTypes(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> types;
  for (const nlohmann::json& e : events) {
    if (e["event"] == "ad_request") types.push_back(e["parameters"]["ad_type"]);
  }
  return types;
}
}  // namespace

TEST(AnalyticsTest, TheRunTimeFallsInItsBucket) {
  struct Case {
    float seconds;
    // A bucket leaves out its start and includes its end: 15 s is still 0 to 15, while 15.01 s is
    // 15 to 30. Zero has a bucket of its own, and a time above 600 s falls in the last one, which
    // ends at 9999.
    int start, end;
  };
  for (Case c : {Case{0, 0, 0}, Case{0.5f, 0, 15}, Case{15, 0, 15}, Case{15.01f, 15, 30}, Case{40, 30, 45}, Case{60, 45, 60}, Case{61, 60, 90},
                 Case{179.9f, 120, 180}, Case{300, 240, 300}, Case{359, 300, 360}, Case{400, 360, 600}, Case{600, 360, 600}, Case{601, 600, 9999},
                 Case{5000, 600, 9999}}) {
    const AppsFlyerManager::QuitTimeBucket bucket = AppsFlyerManager::BucketOf(c.seconds);
    EXPECT_EQ(bucket.start, c.start) << c.seconds << " s";
    EXPECT_EQ(bucket.end, c.end) << c.seconds << " s";
  }
}

TEST(AnalyticsTest, AWonLevelIsReportedAsTextToAttributionAndAsANumberToSocial) {
  AnalyticsRig rig;
  StartedGame game;
  // The win moves this static index on from 6 to 7, and 7 is the level the reports carry.
  LevelData::uILevelIndex = 6;
  game.WinLevel();
  ASSERT_EQ(LevelData::uILevelIndex, 7) << "the level is passed before it is reported";
  const std::vector<nlohmann::json> attribution = rig.Events("attribution");
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0]["event"], "level_completion");
  // JSON text and numbers never compare equal, so this also checks the type: "7" here, 7 for the
  // social service.
  EXPECT_EQ(attribution[0]["parameters"], nlohmann::json({{"level", "7"}}));
  std::vector<nlohmann::json> levels;
  for (const nlohmann::json& e : rig.Events("social")) {
    // The social service logs other kinds of event as well, so only the level reports are kept.
    if (e["event"] == "level_completion") levels.push_back(e["parameters"]);
  }
  EXPECT_EQ(levels, std::vector<nlohmann::json>{nlohmann::json({{"level", 7}})});

  // The progression event counts from the levels won, which the win stored.
  GAManager::instance->SendEvent(GAProgressionStatus::Complete);
  const std::vector<nlohmann::json> progression = rig.Events("gameAnalytics");
  // Exactly one, the event sent by hand above, so the win itself sends no progression event.
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0]["parameters"],
            nlohmann::json({{"status", "Complete"}, {"progression01", "world_1"}, {"progression02", "level_7"}, {"score", 7}}));
}

TEST(AnalyticsTest, AWatchedVideoIsReportedAsShownThenCompleted) {
  // Declared before the AdRig, which owns the engine, so the event log closes before its folder
  // goes.
  AnalyticsRig analytics;
  AdRig rig;
  AnalyticsRig::Build();
  // This test has no game manager, so the managers are started by hand.
  AppsFlyerManager::instance->Init();
  FacebookManager::instance->Init();
  rig.ads->Init();
  rig.Seconds(AdRig::kLoad + 0.1f);
  rig.WatchToTheEnd();
  ASSERT_EQ(rig.paid, 1);
  EXPECT_EQ(AdTypes(analytics.Events("social")), (std::vector<std::string>{"Rewarded_Show", "Rewarded_Completion"}));
  EXPECT_TRUE(analytics.Events("attribution").empty()) << "ad reports go to the social service only";
}

TEST(AnalyticsTest, OnlyASuccessfulFetchLetsTheAnalyticsEventsOut) {
  // The throttle's end is shown on the local clock; UTC here, so the text is known.
  const char* zone = std::getenv("TZ");
  // Copied, because the setenv below may invalidate the text getenv returned.
  const std::string savedZone = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    const char* name;
    const char* config;
    const char* error;  ///< the error logged, or ""
  };
  const Case cases[] = {
      {"throttled", R"({"throttledUntil": "2099-01-02T03:04:05Z"})", "Fetch throttled until 1/2/2099 3:04:05 AM"},
      {"malformed", R"({"values": [})", "Fetch failed for unknown reason"},
      {"fetched", R"({"values": {"theme": "night"}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsRig rig;
    // Must be on disk before Init, whose fetch reads it.
    rig.RemoteConfig(c.config);
    Engine engine;
    AnalyticsRig::Build();
    // Opened after the managers are built, so the error count below covers only Init and what
    // follows it.
    LogCapture log;
    FirebaseManager::instance->Init();
    // The fetch ends on a later frame, and its result decides whether events go out, so nothing is
    // sent while it is pending.
    ASSERT_TRUE(AnalyticsRig::FramesUntil(engine, [] { return AnalyticsSdk::Current()->Info().lastFetchStatus != LastFetchStatus::Pending; }));
    FirebaseManager& firebase = *FirebaseManager::instance;
    // The same three events are sent whatever the fetch gave; after a failed one they have to
    // vanish without reaching the log.
    firebase.SendLevelEvent(7);
    firebase.SendAdEvent("Rewarded_Show");
    firebase.SendQuitTimeEvent(30, 45);
    const std::vector<nlohmann::json> events = rig.Events("analytics");
    // Tests the first character, which is the terminating zero when no error is expected.
    if (*c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
      EXPECT_FALSE(firebase.initialized);
      EXPECT_TRUE(events.empty()) << "silent until the game starts again";
      // The fetch brought no values, so the lookup falls back to a static one.
      EXPECT_EQ(firebase.GetValue("theme").source, ValueSource::StaticValue);
      continue;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(firebase.GetValue("theme").data, "night");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "level_completion");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"level", 7}}));
    EXPECT_EQ(events[1]["event"], "ad_request");
    EXPECT_EQ(events[1]["parameters"], nlohmann::json({{"ad_type", "Rewarded_Show"}}));
    EXPECT_EQ(events[2]["event"], "game_quit_time");
    EXPECT_EQ(events[2]["parameters"], nlohmann::json({{"time", "30_45"}}));
  }
  // The pointer now only tells whether TZ was set at all; the text comes from the copy. An unset
  // zone is removed again, as an empty TZ is not the same as none.
  if (zone) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(AnalyticsTest, ALaterReportingManagerIsDestroyedAndTheFirstStays) {
  Engine engine;
  // The manager's type is deduced from the instance pointer passed in, so one body serves all
  // three classes.
  auto check = [&engine]<class Manager>(Manager*& instance, const char* name) {
    SCOPED_TRACE(name);
    Manager* first = GameObject::Create("first")->AddComponent<Manager>();
    // A Ref tests false once its object is destroyed, where a plain pointer would dangle.
    const Ref<GameObject> later = GameObject::Create("later")->AddComponent<Manager>()->gameObject();
    // Gives the later manager a frame in which to find the first and be destroyed.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(later);
    EXPECT_EQ(instance, first);
  };
  check(AppsFlyerManager::instance, "attribution");
  check(FacebookManager::instance, "social");
  check(GAManager::instance, "game analytics");
}

TEST(AnalyticsTest, NoKeyOrIdReachesEitherLog) {
  // Made-up markers that are easy to search for. The second is not 10 digits, on purpose, so that
  // the warning about the store identifier is logged and can be checked for leaking it.
  const std::vector<std::string> secrets = {"Attr1butionKey0123456Z", "Id-Marker-42", "SocialAppIdMarker", "GameAnalyticsKeyMarker"};
  AnalyticsRig rig(nlohmann::json{{"analytics",
                                   {{"appsFlyerDevKey", secrets[0]}, {"appsFlyerAppId", secrets[1]}, {"facebookAppId", secrets[2]}, {"gameAnalyticsKey", secrets[3]}}}});
  LogCapture log;
  {
    StartedGame game;
    game.WinLevel();
    // The quit sends the run time report, so it has to come before the scope ends the engine.
    game.engine.SendApplicationQuit();
  }
  std::vector<nlohmann::json> quit;
  // The engine has ended and its objects with it, so the events are read from the file alone.
  for (const nlohmann::json& e : rig.EventsInFile("social")) {
    if (e["event"] == "game_quit_time") quit.push_back(e["parameters"]);
  }
  // Starting up takes at most 500 frames of 1/60 s, about 8.3 s, so the run time stays within the
  // first bucket.
  EXPECT_EQ(quit, std::vector<nlohmann::json>{nlohmann::json({{"time", "0_15"}})}) << "one report of the run time, at quit";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "store identifier is not 10 digits")) << "a key's problem is told";
  const std::string events = rig.LogText();
  for (const std::string& secret : secrets) {
    EXPECT_EQ(events.find(secret), std::string::npos) << secret << " in the event log";
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << secret << " in: " << line.text;
  }
}
