// The shared event log: every line a reader finds is whole JSON, whatever happened to the game
// that wrote it; a full file moves aside; the player's switch keeps events out.
#include "platform/sdk/EventLog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {
class EventLogTest : public TempFolderTest {
 protected:
  void TearDown() override { Settings::Reset(); }

  std::string path() const { return (dir / EventLog::kFileName).string(); }

  // Every line of `file` that ends in a newline, parsed; a line that does not parse fails the test.
  static std::vector<nlohmann::json> WholeLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<nlohmann::json> lines;
    for (size_t from = 0, nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
      const std::string line = text.substr(from, nl - from);
      auto parsed = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
      EXPECT_FALSE(parsed.is_discarded()) << "line " << lines.size() + 1 << ": " << line;
      if (parsed.is_discarded()) continue;
      for (const char* field : {"time", "service", "event", "parameters"}) EXPECT_TRUE(parsed.contains(field)) << field << " in " << line;
      lines.push_back(std::move(parsed));
    }
    return lines;
  }
};
}  // namespace

TEST_F(EventLogTest, AKilledWriterLeavesEveryFinishedLineWholeAndTheNextRunDropsATornOne) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    EventLog log(path());
    // Long lines, so a kill is likely to land while one is being written.
    for (int i = 0;; ++i) {
      log.Write("social", "ad_request", {{"n", i}, {"ad_type", std::string(2000, 'x')}});
      // Keeps the queue short: the writer, not the queue, is to be caught by the kill.
      if (i % 16 == 0) log.Flush();
    }
  }
  // Until the child has written a good part of a file.
  for (int i = 0; i < 500 && (!std::filesystem::exists(path()) || std::filesystem::file_size(path()) < 200000); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::vector<nlohmann::json> killed = WholeLines(path());
  ASSERT_GT(killed.size(), 10u);
  for (size_t i = 0; i < killed.size(); ++i) ASSERT_EQ(killed[i]["parameters"]["n"], static_cast<int>(i)) << "no line lost or doubled";

  // A kill in the middle of a line, as it would look on disk.
  std::ofstream(path(), std::ios::app) << R"({"time":"2026-12-25T09:)";
  LogCapture captured;
  {
    EventLog next(path());
    next.Write("attribution", "level_completion", {{"level", std::string("7")}});
  }
  EXPECT_TRUE(captured.Contains(LogLevel::Warning, "cut short"));
  const std::vector<nlohmann::json> after = WholeLines(path());
  ASSERT_EQ(after.size(), killed.size() + 1);
  EXPECT_EQ(after.back()["event"], "level_completion");
  EXPECT_EQ(after.back()["parameters"]["level"], "7");
}

TEST_F(EventLogTest, AFullFileMovesAsideAndANewOneStarts) {
  constexpr uintmax_t kLimit = 1000;
  {
    EventLog log(path(), kLimit);
    for (int i = 0; i < 40; ++i) log.Write("social", "level_completion", {{"level", i}});
  }
  EXPECT_LE(std::filesystem::file_size(path()), kLimit);
  const std::vector<nlohmann::json> older = WholeLines((dir / "events.1.jsonl").string());
  const std::vector<nlohmann::json> newer = WholeLines(path());
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back()["parameters"]["level"], 39) << "the last event is in the file in use";
  EXPECT_EQ(older.back()["parameters"]["level"].get<int>() + 1, newer.front()["parameters"]["level"].get<int>()) << "no event between them lost";
}

TEST_F(EventLogTest, AnalyticsSwitchedOffKeepsEveryEventOutUntilSwitchedOnAgain) {
  const std::string settings = (dir / "settings.json").string();
  auto setEnabled = [&](bool enabled) {
    std::ofstream(settings) << nlohmann::json{{"analytics", {{"enabled", enabled}}}}.dump();
    ASSERT_TRUE(Settings::Load(settings));
  };
  EventLog log(path());
  setEnabled(false);
  log.Write("social", "ad_request", {{"ad_type", std::string("Rewarded_Show")}});
  log.Flush();
  EXPECT_TRUE(WholeLines(path()).empty());
  setEnabled(true);
  log.Write("social", "ad_request", {{"ad_type", std::string("Rewarded_Completion")}});
  log.Flush();
  const std::vector<nlohmann::json> lines = WholeLines(path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["service"], "social");
  EXPECT_EQ(lines[0]["parameters"]["ad_type"], "Rewarded_Completion");
}
