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

void RunReport::AddFrameCost(double ms) { Costs().push_back(ms); }

size_t RunReport::FrameCostCount() { return Costs().size(); }

nlohmann::json RunReport::FrameCostSummary(size_t first) {
  const auto& all = Costs();
  std::vector<double> costs(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
  if (costs.empty()) return {{"meanMs", 0.0}, {"p99Ms", 0.0}, {"maxMs", 0.0}};
  std::sort(costs.begin(), costs.end());
  double mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
  size_t p99 = std::min(costs.size() - 1, static_cast<size_t>(static_cast<double>(costs.size()) * 0.99));
  return {{"meanMs", mean}, {"p99Ms", costs[p99]}, {"maxMs", costs.back()}};
}

bool RunReport::Write(const std::string& path) {
  Data()["frameCost"] = FrameCostSummary();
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
}
