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
#include "ScopedEnv.h"

namespace {
// Exercises Settings against a real temporary file: tests write JSON text, load it, read values by
// dotted path and check both the results and the logged lines. Settings keeps its state for the
// whole process, so TearDown resets it as well as removing the file. The second argument of Load
// decides whether the file may be changed, both by Save and when its text is malformed.
class SettingsTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run side by side from sharing one file.
  void SetUp() override { file = std::filesystem::temp_directory_path() / ("runaway-settings-" + std::to_string(::getpid()) + ".json"); }
  void TearDown() override {
    Settings::Reset();
    std::filesystem::remove(file);
  }
  // Binary mode keeps the text byte for byte, so the columns expected in messages hold. The
  // temporary stream closes at the end of the statement, so the file is complete before a Load.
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
  // Only an absolute path is taken; relative, empty and unset values all lead to .config under
  // HOME.
  for (const Case& c : {Case{"/tmp/conf", "/tmp/conf/runaway/settings.json"}, Case{"relative/conf", "/home/player/.config/runaway/settings.json"},
                        Case{"", "/home/player/.config/runaway/settings.json"}, Case{nullptr, "/home/player/.config/runaway/settings.json"}}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    // A null pointer must not be streamed as text, so the unset case prints a word instead.
    EXPECT_EQ(Settings::DefaultFile(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsWithoutASound) {
  LogCapture log;
  // A missing file counts as a successful load, unlike a malformed one.
  EXPECT_TRUE(Settings::Load((file.parent_path() / "no-such-settings.json").string()));
  EXPECT_EQ(Settings::GetString("ads.iosAppKey"), "");
  EXPECT_TRUE(Settings::GetBool("ads.noFill", true));
  // After the key come the default, the lowest and the highest accepted value.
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
  // An absent key gives its default in silence; only a key that is present with an unusable value
  // logs an error.
  EXPECT_TRUE(Settings::GetBool("sound.missing", true)) << "a key that is not there";
  EXPECT_TRUE(log.Lines().empty());

  struct Bad {
    const char* key;
    // The read is wrapped in a function so that it runs inside the loop, while that row's
    // LogCapture is listening.
    std::function<bool()> fellBack;
    const char* says;
  };
  // The last row asks for window.fullscreen, but the error names window, the part of the path that
  // holds 3 where an object is needed.
  for (const Bad& b : {
           // 500 is above the limit of 120, and the result is the default 8, not a value clamped
           // to 120.
           Bad{"ads.videoSeconds", [] { return Settings::GetFloat("ads.videoSeconds", 8.0f, 1.0f, 120.0f) == 8.0f; }, "expected a number from 1 to 120"},
           Bad{"ads.androidAppKey", [] { return Settings::GetString("ads.androidAppKey", "none") == "none"; }, "expected a string"},
           Bad{"ads.iosAppKey", [] { return !Settings::GetBool("ads.iosAppKey", false); }, "expected true or false"},
           Bad{"window", [] { return Settings::GetBool("window.fullscreen", true); }, "expected an object"},
       }) {
    LogCapture bad;
    EXPECT_TRUE(b.fellBack()) << b.key;
    // Asserts rather than expects, because the checks below index the first line.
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
  // The last row is valid JSON, but its root is an array, so it fails on the type and the message
  // carries no line or column.
  for (const Case& c : {
           Case{"{\"ads\": {\n  \"iosAppKey\": SECRET-1a2b3c\n}}", ":2:16: not valid JSON", "invalid literal"},
           Case{"{\"ads\": {\n  \"iosAppKey\": \"SECRET-1a2b3c\"\n  \"noFill\": true}}", ":3:10: not valid JSON", "unexpected string literal"},
           Case{"{\"ads\": {\"iosAppKey\": \"SECRET-1a2b3c", ":1:", "the text ends early"},
           Case{"[\"SECRET-1a2b3c\"]", ": field '': expected an object", ""},
       }) {
    Write(c.text);
    LogCapture log;
    EXPECT_FALSE(Settings::Load(file.string())) << c.text;
    // After a failed load nothing from the text is used, not even a key that stood before the
    // error.
    EXPECT_EQ(Settings::GetString("ads.iosAppKey", "default"), "default");
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(file.string() + c.where), std::string::npos) << line;
    EXPECT_NE(line.find(c.what), std::string::npos) << line;
    // The syntax errors of nlohmann::json quote the text last read, so passing them on unchanged
    // would put the key in the log.
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
}

namespace {
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}
}  // namespace

TEST_F(SettingsTest, SaveWritesOnlyTheChangedKeysAndKeepsEveryOtherKeyOfTheFile) {
  Write(R"({"ads": {"iosAppKey": "abc123def"}, "someday": {"feature": 3}, "window": {"width": 540}})");
  // Passing true makes the file writable; without it Save leaves the disk alone.
  ASSERT_TRUE(Settings::Load(file.string(), true));
  Settings::Set("window.width", 600);
  Settings::Set("audio.mute", true);
  Settings::Set("ads.iosAppKey", "abc123def");  // unchanged: nothing to write for it
  // The player edits the file while the game runs: the edit of a key the game did not change stays.
  Write(R"({"ads": {"iosAppKey": "edited"}, "someday": {"feature": 3}, "window": {"width": 540, "x": 7}})");
  ASSERT_TRUE(Settings::changed());
  // Save applies the changed keys to the file as it is now, not as it was loaded. Width goes from
  // 540 to 600 and audio.mute is added with its parent object, while the player's x of 7 and
  // edited app key stay.
  ASSERT_TRUE(Settings::Save());
  EXPECT_FALSE(Settings::changed());
  EXPECT_EQ(ReadJson(file), nlohmann::json::parse(R"({"ads": {"iosAppKey": "edited"}, "someday": {"feature": 3},
                                                      "window": {"width": 600, "x": 7}, "audio": {"mute": true}})"));
  EXPECT_EQ(Settings::GetString("ads.iosAppKey"), "edited") << "the run goes on with what the file holds now";

  // A file loaded read-only is never written.
  ASSERT_TRUE(Settings::Load(file.string()));
  Settings::Set("window.width", 700);
  // Save reports success here although nothing is written, so its result does not tell whether the
  // file changed.
  EXPECT_TRUE(Settings::Save());
  EXPECT_EQ(ReadJson(file)["window"]["width"], 600);
}

TEST_F(SettingsTest, AMalformedFileIsKeptAsBadAndReplacedByDefaultsOnlyWhenWritable) {
  const std::filesystem::path bad = file.string() + ".bad";
  const std::string text = "{\"window\": {\"width\": 540,,}}";
  for (bool writable : {false, true}) {
    // Removed at the start of each round so that its existence afterwards tells only about this
    // load.
    std::filesystem::remove(bad);
    Write(text);
    LogCapture log;
    EXPECT_FALSE(Settings::Load(file.string(), writable));
    EXPECT_EQ(Settings::GetFloat("window.width", 1.0f, 0.0f, 9999.0f), 1.0f) << writable;
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].text.find(file.string() + ":1:"), std::string::npos) << log.Lines()[0].text;
    // A read-only load leaves the malformed text where it was; a writable one moves it to the .bad
    // file and puts an empty object in its place.
    std::ifstream kept(writable ? bad : file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text) << "the player's text is kept, writable " << writable;
    EXPECT_EQ(std::filesystem::exists(bad), writable);
    if (writable) {
      EXPECT_EQ(ReadJson(file), nlohmann::json::object());
      // The note on where the text was kept comes last, after the line that names the syntax
      // error.
      EXPECT_NE(log.Lines().back().text.find("kept as " + bad.string()), std::string::npos) << log.Lines().back().text;
    }
  }
  // TearDown removes only the settings file, so the copy has to be deleted here.
  std::filesystem::remove(bad);
}
