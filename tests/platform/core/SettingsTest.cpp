// The settings file: where it is looked for, typed values with defaults, and errors that name
// the file, the line or the key, never quoting what the file holds (it holds app keys).
#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace {
// Sets an environment variable for its life, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { file = std::filesystem::temp_directory_path() / ("runaway-settings-" + std::to_string(::getpid()) + ".json"); }
  void TearDown() override {
    Settings::Reset();
    std::filesystem::remove(file);
  }
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
  std::filesystem::path file;
};
}  // namespace

TEST_F(SettingsTest, TheFileIsLookedForUnderAnAbsoluteXdgConfigHomeElseUnderHome) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  for (const Case& c : {Case{"/tmp/conf", "/tmp/conf/runaway/settings.json"}, Case{"relative/conf", "/home/player/.config/runaway/settings.json"},
                        Case{"", "/home/player/.config/runaway/settings.json"}, Case{nullptr, "/home/player/.config/runaway/settings.json"}}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(Settings::DefaultFile(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsWithoutASound) {
  LogCapture log;
  EXPECT_TRUE(Settings::Load((file.parent_path() / "no-such-settings.json").string()));
  EXPECT_EQ(Settings::GetString("ads.iosAppKey"), "");
  EXPECT_TRUE(Settings::GetBool("ads.noFill", true));
  EXPECT_FLOAT_EQ(Settings::GetFloat("ads.videoSeconds", 8.0f, 1.0f, 120.0f), 8.0f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, ValuesAreReadByPathAndABadOneFallsBackNamingTheFileAndKey) {
  Write(R"({"ads": {"iosAppKey": "abc123def", "noFill": true, "loadDelaySeconds": 0.5, "videoSeconds": 500,
            "androidAppKey": 7}, "window": 3})");
  LogCapture log;
  ASSERT_TRUE(Settings::Load(file.string()));
  EXPECT_EQ(Settings::GetString("ads.iosAppKey"), "abc123def");
  EXPECT_TRUE(Settings::GetBool("ads.noFill", false));
  EXPECT_FLOAT_EQ(Settings::GetFloat("ads.loadDelaySeconds", 2.0f, 0.0f, 600.0f), 0.5f);
  EXPECT_TRUE(Settings::GetBool("sound.missing", true)) << "a key that is not there";
  EXPECT_TRUE(log.Lines().empty());

  struct Bad {
    const char* key;
    std::function<bool()> fellBack;
    const char* says;
  };
  for (const Bad& b : {
           Bad{"ads.videoSeconds", [] { return Settings::GetFloat("ads.videoSeconds", 8.0f, 1.0f, 120.0f) == 8.0f; }, "expected a number from 1 to 120"},
           Bad{"ads.androidAppKey", [] { return Settings::GetString("ads.androidAppKey", "none") == "none"; }, "expected a string"},
           Bad{"ads.iosAppKey", [] { return !Settings::GetBool("ads.iosAppKey", false); }, "expected true or false"},
           Bad{"window", [] { return Settings::GetBool("window.fullscreen", true); }, "expected an object"},
       }) {
    LogCapture bad;
    EXPECT_TRUE(b.fellBack()) << b.key;
    ASSERT_EQ(bad.Lines().size(), 1u) << b.key;
    EXPECT_EQ(bad.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(bad.Lines()[0].text.find(file.string() + ": field '" + b.key + "': " + b.says), std::string::npos) << bad.Lines()[0].text;
    EXPECT_EQ(bad.Lines()[0].text.find("abc123def"), std::string::npos) << "a value is never logged";
  }
}

TEST_F(SettingsTest, AMalformedFileNamesItsLineAndWhatIsWrongQuotesNothingAndGivesTheDefaults) {
  struct Case {
    std::string text;
    const char* where;
    const char* what;
  };
  for (const Case& c : {
           Case{"{\"ads\": {\n  \"iosAppKey\": SECRET-1a2b3c\n}}", ":2:16: not valid JSON", "invalid literal"},
           Case{"{\"ads\": {\n  \"iosAppKey\": \"SECRET-1a2b3c\"\n  \"noFill\": true}}", ":3:10: not valid JSON", "unexpected string literal"},
           Case{"{\"ads\": {\"iosAppKey\": \"SECRET-1a2b3c", ":1:", "the text ends early"},
           Case{"[\"SECRET-1a2b3c\"]", ": field '': expected an object", ""},
       }) {
    Write(c.text);
    LogCapture log;
    EXPECT_FALSE(Settings::Load(file.string())) << c.text;
    EXPECT_EQ(Settings::GetString("ads.iosAppKey", "default"), "default");
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(file.string() + c.where), std::string::npos) << line;
    EXPECT_NE(line.find(c.what), std::string::npos) << line;
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
}
