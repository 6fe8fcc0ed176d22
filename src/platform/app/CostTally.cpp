#include "platform/app/CostTally.h"

#include <algorithm>
#include <cmath>

size_t CostTally::BucketOf(double value) {
  // Bucket 0 holds everything up to kLowest; bucket b > 0 holds (edge(b-1), edge(b)].
  if (!(value > kLowest)) return 0;
  const double b = std::ceil(std::log(value / kLowest) / std::log(kGrowth));
  return std::min(kBuckets - 1, static_cast<size_t>(b));
}

double CostTally::UpperEdge(size_t bucket) { return kLowest * std::pow(kGrowth, static_cast<double>(bucket)); }

void CostTally::Add(double value) {
  value = std::max(0.0, value);
  ++buckets_[BucketOf(value)];
  ++count_;
  sum_ += value;
  max_ = std::max(max_, value);
}

nlohmann::json CostTally::Summary(const std::string& unit) const {
  double p99 = 0.0;
  if (count_ > 0) {
    // The value at rank floor(0.99 n) of the sorted stream, counted from 0.
    const size_t rank = std::min(count_ - 1, static_cast<size_t>(static_cast<double>(count_) * 0.99));
    size_t seen = 0, bucket = 0;
    while (bucket + 1 < kBuckets && (seen += buckets_[bucket]) <= rank) ++bucket;
    // The last bucket holds everything above the others: only the maximum bounds it.
    p99 = bucket + 1 < kBuckets ? std::min(max_, UpperEdge(bucket)) : max_;
  }
  const double mean = count_ > 0 ? sum_ / static_cast<double>(count_) : 0.0;
  return {{"mean" + unit, mean}, {"p99" + unit, p99}, {"max" + unit, max_}};
}
