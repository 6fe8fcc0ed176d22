#pragma once
// Mean, 99th percentile and maximum of a stream of costs in fixed memory, however long the run:
// the mean and maximum are exact, the percentile is the upper edge of a 1 % wide bucket (never
// below the true value, never above the maximum).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class CostTally {
 public:
  /// Records one value [Limit: finite; negative counts as 0].
  void Add(double value);
  /// {"mean<unit>", "p99<unit>", "max<unit>"}, all 0 when nothing was added.
  nlohmann::json Summary(const std::string& unit) const;
  size_t count() const { return count_; }

 private:
  // Buckets grow by 1 % from kLowest up: 2,600 of them reach 10^11 times kLowest, 17 million ms.
  static constexpr double kLowest = 1e-4;
  static constexpr double kGrowth = 1.01;
  static constexpr size_t kBuckets = 2600;
  static size_t BucketOf(double value);
  static double UpperEdge(size_t bucket);

  std::array<uint32_t, kBuckets> buckets_{};
  size_t count_ = 0;
  double sum_ = 0.0;
  double max_ = 0.0;
};
