/*
 * Gathers a run's figures in three process-wide stores: free-form JSON data, frame costs and
 * rendered frames. The Add methods feed the tallies during the run, and Text folds their summaries
 * into the data just before it is written out.
 */
#include "platform/app/RunReport.h"

#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

nlohmann::json& RunReport::Data() {
  static nlohmann::json data = nlohmann::json::object();
  return data;
}

RunReport::FrameCosts& RunReport::Costs() {
  static FrameCosts costs;
  return costs;
}

RunReport::RenderedFrames& RunReport::Rendered() {
  static RenderedFrames frames;
  return frames;
}

void RunReport::AddFrameCost(double ms) {
  // Each cost goes into both tallies; StartFrameCostWindow clears only the second, so the figures
  // of the whole run go on.
  Costs().run.Add(ms);
  Costs().window.Add(ms);
}

void RunReport::AddRenderedFrame(int drawCalls, int triangles, double cpuMs) {
  RenderedFrames& r = Rendered();
  r.drawCalls.Add(drawCalls);
  r.triangles.Add(triangles);
  r.cpuMs.Add(cpuMs);
}

void RunReport::AddFrameInterval(double ms) { Rendered().interval.Add(ms); }

nlohmann::json RunReport::RenderSummary() {
  const RenderedFrames& r = Rendered();
  // Null stands for a run that drew nothing, and Text then adds no "render" entry. Frame intervals
  // alone do not count as rendered frames.
  if (r.cpuMs.count() == 0) return nullptr;
  return {{"frames", r.cpuMs.count()},
          {"drawCalls", r.drawCalls.Summary("")},
          {"triangles", r.triangles.Summary("")},
          {"cpuTime", r.cpuMs.Summary("Ms")},
          {"frameInterval", r.interval.Summary("Ms")}};
}

nlohmann::json RunReport::FrameCostSummary() { return Costs().run.Summary("Ms"); }

void RunReport::StartFrameCostWindow() { Costs().window = CostTally{}; }

nlohmann::json RunReport::FrameCostWindowSummary() { return Costs().window.Summary("Ms"); }

std::string RunReport::Text() {
  // Assigned anew at each call, so a later report carries the costs up to that moment.
  Data()["frameCost"] = FrameCostSummary();
  if (nlohmann::json render = RenderSummary(); !render.is_null()) Data()["render"] = std::move(render);
  return Data().dump(2) + "\n";
}

bool RunReport::Write(const std::string& path) {
  // A new file beside it, renamed over it: never written through a link, never half written.
  if (std::string error; !AtomicFile::Replace(path, Text(), error)) {
    Log::Error("Cannot write the report file " + error);
    return false;
  }
  return true;
}

void RunReport::Reset() {
  Data() = nlohmann::json::object();
  Costs() = {};
  Rendered() = {};
}
