// The coloured logger marks up its prefixes and, being switched off, writes nothing.
#include <gtest/gtest.h>

#include "framework/SemboLogger.h"
#include "platform/core/Log.h"

TEST(SemboLoggerTest, ColourMarkupAndSilentLevels) {
  EXPECT_EQ(Utils::SemboLogger::Color("<!>", "red"), "<color=red><!></color>");
  LogCapture log;
  Utils::SemboLogger::Log(nullptr, {"a"});
  Utils::SemboLogger::LogError(nullptr, {"b", "c"});
  Utils::SemboLogger::LogWarning(nullptr, {});
  Utils::SemboLogger::LogSuccess(nullptr, {"d"});
  EXPECT_TRUE(log.Lines().empty());
}
