// The run report's tallies against the exact figures of the sorted values: the mean and the
// maximum exact, the 99th percentile never below the true one and at most 1 % above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/app/CostTally.h"

namespace {
struct Stream {
  std::string name;
  std::vector<double> values;
};

std::vector<Stream> Streams() {
  std::mt19937 random(7);
  std::lognormal_distribution<double> frame(-1.5, 0.6);
  std::vector<double> frames(20000);
  for (double& v : frames) v = frame(random);
  // Mostly cheap frames and a long tail of hitches, as a level load gives.
  std::vector<double> hitches(5000, 0.12);
  for (size_t i = 0; i < 80; ++i) hitches[i * 60] = 45.0 + static_cast<double>(i);
  return {{"one value", {3.0}},
          {"all the same", std::vector<double>(500, 3.0)},
          {"whole numbers", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
          {"frame times", frames},
          {"hitches", hitches},
          {"zeros and tiny", {0.0, 0.0, 1e-7, 2e-5, 0.0}},
          {"huge", {1e9, 2e9, 5.0}}};
}
}  // namespace

TEST(CostTally, SummariesMatchTheSortedValues) {
  for (const Stream& s : Streams()) {
    SCOPED_TRACE(s.name);
    CostTally tally;
    for (double v : s.values) tally.Add(v);
    std::vector<double> sorted = s.values;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99))];
    const nlohmann::json summary = tally.Summary("Ms");
    EXPECT_EQ(tally.count(), s.values.size());
    EXPECT_DOUBLE_EQ(summary["meanMs"].get<double>(), std::accumulate(s.values.begin(), s.values.end(), 0.0) / static_cast<double>(s.values.size()));
    EXPECT_EQ(summary["maxMs"].get<double>(), sorted.back());
    const double reported = summary["p99Ms"].get<double>();
    EXPECT_GE(reported, p99);
    EXPECT_LE(reported, std::max(p99 * 1.01, 1e-4)) << "the true 99th percentile is " << p99;
  }
}

TEST(CostTally, AnEmptyTallyIsAllZero) {
  const nlohmann::json summary = CostTally{}.Summary("");
  EXPECT_EQ(summary, nlohmann::json({{"mean", 0.0}, {"p99", 0.0}, {"max", 0.0}}));
}
