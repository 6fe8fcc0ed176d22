#pragma once
// The JSON summary of a run (--report): the application fills in frames, time, the exit reason
// and, for window runs, what each rendered frame cost; the game adds its own sections (levels,
// results, coins).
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
  /// Records what one rendered frame cost: draw calls, triangles and the render phase's CPU
  /// time [Units: ms].
  static void AddRenderedFrame(int drawCalls, int triangles, double cpuMs);
  /// Mean and 99th percentile of each rendered frame figure; null when no frame was rendered.
  static nlohmann::json RenderSummary();
  /// Writes the report; false with a logged error when the file cannot be written.
  static bool Write(const std::string& path);
  static void Reset();

 private:
  struct RenderedFrames {
    std::vector<double> drawCalls, triangles, cpuMs;
  };
  static std::vector<double>& Costs();
  static RenderedFrames& Rendered();
};
