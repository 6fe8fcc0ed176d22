#include "platform/app/RunReport.h"

#include <algorithm>
#include <fstream>
#include <numeric>

#include "platform/core/Log.h"

nlohmann::json& RunReport::Data() {
  static nlohmann::json data = nlohmann::json::object();
  return data;
}

std::vector<double>& RunReport::Costs() {
  static std::vector<double> costs;
  return costs;
}

RunReport::RenderedFrames& RunReport::Rendered() {
  static RenderedFrames frames;
  return frames;
}

namespace {
// Mean, 99th percentile and maximum of `values`, under keys ending in `unit` ("Ms" or "").
nlohmann::json Summary(std::vector<double> values, const std::string& unit) {
  if (values.empty()) return {{"mean" + unit, 0.0}, {"p99" + unit, 0.0}, {"max" + unit, 0.0}};
  std::sort(values.begin(), values.end());
  double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  size_t p99 = std::min(values.size() - 1, static_cast<size_t>(static_cast<double>(values.size()) * 0.99));
  return {{"mean" + unit, mean}, {"p99" + unit, values[p99]}, {"max" + unit, values.back()}};
}
}  // namespace

void RunReport::AddFrameCost(double ms) { Costs().push_back(ms); }

void RunReport::AddRenderedFrame(int drawCalls, int triangles, double cpuMs) {
  RenderedFrames& r = Rendered();
  r.drawCalls.push_back(drawCalls);
  r.triangles.push_back(triangles);
  r.cpuMs.push_back(cpuMs);
}

nlohmann::json RunReport::RenderSummary() {
  const RenderedFrames& r = Rendered();
  if (r.cpuMs.empty()) return nullptr;
  return {{"frames", r.cpuMs.size()},
          {"drawCalls", Summary(r.drawCalls, "")},
          {"triangles", Summary(r.triangles, "")},
          {"cpuTime", Summary(r.cpuMs, "Ms")}};
}

size_t RunReport::FrameCostCount() { return Costs().size(); }

nlohmann::json RunReport::FrameCostSummary(size_t first) {
  const auto& all = Costs();
  return Summary({all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()}, "Ms");
}

bool RunReport::Write(const std::string& path) {
  Data()["frameCost"] = FrameCostSummary();
  if (nlohmann::json render = RenderSummary(); !render.is_null()) Data()["render"] = std::move(render);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out || !(out << Data().dump(2) << "\n")) {
      Log::Error("Cannot write the report file " + path);
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot write the report file " + path);
    return false;
  }
  return true;
}

void RunReport::Reset() {
  Data() = nlohmann::json::object();
  Costs().clear();
  Rendered() = {};
}
