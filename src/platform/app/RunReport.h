#pragma once
// The JSON summary of a run (--report): the application fills in frames, time, the exit reason
// and, for window runs, what each rendered frame cost; the game adds its own sections (levels,
// results, coins).
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/CostTally.h"

class RunReport {
 public:
  static nlohmann::json& Data();
  /// Records the wall-clock cost of one frame's simulation [Units: ms].
  static void AddFrameCost(double ms);
  /// Mean, 99th percentile and maximum of every frame cost recorded.
  static nlohmann::json FrameCostSummary();
  /// Starts a new window of frame costs (a level's, say), ending the one before.
  static void StartFrameCostWindow();
  /// Mean, 99th percentile and maximum of the frame costs since the window started.
  static nlohmann::json FrameCostWindowSummary();
  /// Records what one rendered frame cost: draw calls, triangles and the render phase's CPU
  /// time [Units: ms].
  static void AddRenderedFrame(int drawCalls, int triangles, double cpuMs);
  /// Records the wall-clock time from one drawn frame to the next [Units: ms].
  static void AddFrameInterval(double ms);
  /// Mean and 99th percentile of each rendered frame figure; null when no frame was rendered.
  static nlohmann::json RenderSummary();
  /// The report as JSON text, with the frame cost and render summaries.
  static std::string Text();
  /// Writes the report; false with a logged error when the file cannot be written.
  static bool Write(const std::string& path);
  static void Reset();

 private:
  // Tallies, not lists: a run of a thousand levels keeps the memory of its first.
  struct FrameCosts {
    CostTally run, window;
  };
  struct RenderedFrames {
    CostTally drawCalls, triangles, cpuMs, interval;
  };
  static FrameCosts& Costs();
  static RenderedFrames& Rendered();
};
