// The desktop's remote configuration file, read as a fetch: what it holds decides success,
// throttling or an error that names the file and the field.
#include "platform/sdk/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "TempFolder.h"

using LocalAnalyticsTest = TempFolderTest;

// Each row puts its text, if it has any, in the configuration file, reads it through
// `LocalAnalytics::Read` and compares status, reason, error and values. The time is passed in as
// `kNow`, so the throttle rows end the same way whatever the real clock says.
TEST_F(LocalAnalyticsTest, TheFileDecidesHowTheFetchEnds) {
  // 2026-12-25T12:00:00Z.
  constexpr std::time_t kNow = 1798200000;
  struct Case {
    const char* name;
    std::optional<std::string> text;  ///< none: no file
    LastFetchStatus status;
    FetchFailureReason reason;
    const char* errorHas;  ///< a fragment of the error, or "" for none
  };
  // The two throttle rows lie on either side of `kNow`: 11:59:59 is one second past, so the fetch
  // succeeds, while 12:30:00 is still ahead and fails it. The throttled row holds a theme too,
  // which must not be handed out.
  const Case cases[] = {
      {"no file: nothing configured", std::nullopt, LastFetchStatus::Success, FetchFailureReason::Invalid, ""},
      {"values", R"({"values": {"theme": "night", "coins": 50, "fast": true}})", LastFetchStatus::Success, FetchFailureReason::Invalid, ""},
      {"throttle over", R"({"throttledUntil": "2026-12-25T11:59:59Z", "values": {"theme": "night"}})", LastFetchStatus::Success,
       FetchFailureReason::Invalid, ""},
      {"throttled", R"({"throttledUntil": "2026-12-25T12:30:00Z", "values": {"theme": "night"}})", LastFetchStatus::Failure,
       FetchFailureReason::Throttled, ""},
      {"not JSON", R"({"values": {"theme": )", LastFetchStatus::Failure, FetchFailureReason::Error, "remote-config.json:1:"},
      {"not an object", "[1, 2]", LastFetchStatus::Failure, FetchFailureReason::Error, "expected an object"},
      {"unknown field", R"({"throttleUntil": "2026-12-25T12:30:00Z"})", LastFetchStatus::Failure, FetchFailureReason::Error,
       "field 'throttleUntil': unknown"},
      {"time not UTC text", R"({"throttledUntil": 1798200000})", LastFetchStatus::Failure, FetchFailureReason::Error,
       "field 'throttledUntil': expected a UTC time"},
      {"value of no kind", R"({"values": {"theme": ["night"]}})", LastFetchStatus::Failure, FetchFailureReason::Error, "field 'values.theme'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir / LocalAnalytics::kConfigFileName).string();
    // The rows share one folder, so without this a row that has no text would find the file left
    // by the row before it.
    std::filesystem::remove(file);
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // `Read` opens the file.
    if (c.text) std::ofstream(file) << *c.text;
    const LocalAnalytics::Fetched fetched = LocalAnalytics::Read(file, kNow);
    EXPECT_EQ(fetched.info.lastFetchStatus, c.status);
    // The reason is compared for failures alone; `Invalid` in the success rows just fills the
    // column.
    if (c.status == LastFetchStatus::Failure) {
      EXPECT_EQ(fetched.info.lastFetchFailureReason, c.reason);
    }
    // The row's 12:30:00 is 30 minutes after `kNow`, and 30 * 60 is 1800 seconds.
    if (c.reason == FetchFailureReason::Throttled) {
      EXPECT_EQ(fetched.info.throttledEndTime, kNow + 1800);
    }
    if (*c.errorHas) {
      EXPECT_NE(fetched.error.find(c.errorHas), std::string::npos) << fetched.error;
      EXPECT_NE(fetched.error.find(file), std::string::npos) << "names the file: " << fetched.error;
    } else {
      EXPECT_EQ(fetched.error, "");
    }
    // Only a successful fetch brings values.
    EXPECT_EQ(fetched.values.empty(), c.status != LastFetchStatus::Success || !c.text);
  }
}

TEST_F(LocalAnalyticsTest, ValuesAreHandedOutAsTheirText) {
  const std::string file = (dir / LocalAnalytics::kConfigFileName).string();
  std::ofstream(file) << R"({"values": {"theme": "night", "coins": 50, "fast": true}})";
  // The file sets no `throttledUntil`, so 0 will do as the time.
  const LocalAnalytics::Fetched fetched = LocalAnalytics::Read(file, 0);
  const std::map<std::string, std::string> expected{{"theme", "night"}, {"coins", "50"}, {"fast", "true"}};
  EXPECT_EQ(fetched.values, expected);
}
