#pragma once
// The JSON summary of a run (--report): the application fills in frames, time and the exit
// reason; the game adds its own sections (levels, results, coins).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class RunReport {
 public:
  static nlohmann::json& Data();
  /// Records the wall-clock cost of one frame's simulation [Units: ms].
  static void AddFrameCost(double ms);
  /// Mean and 99th percentile of the frame costs recorded from the `first`-th on.
  static nlohmann::json FrameCostSummary(size_t first = 0);
  /// Frame costs recorded so far.
  static size_t FrameCostCount();
  /// Writes the report; false with a logged error when the file cannot be written.
  static bool Write(const std::string& path);
  static void Reset();

 private:
  static std::vector<double>& Costs();
};
