#include "autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCandidates = 9;
constexpr float kPi = 3.14159265f;
// The runner's half width with a margin, and an arm's half thickness [Units: m].
constexpr float kRunnerHalfWidth = 0.35f;
constexpr float kArmHalfWidth = 0.23f;
constexpr float kPostRadius = 0.3f;
// Room wanted between the runner and an arm, and more than any course offers [Units: m].
constexpr float kWantedClearance = 0.6f;
constexpr float kFarAway = 1000.0f;
// The forecast's step and how much of the future it looks at [Units: s].
constexpr float kForecastStep = 0.02f;
constexpr float kForecastSpan = 1.5f;
// What meeting a sweeping trap costs, next to the other hazards.
constexpr float kSweepCost = 6.0f;
// A hazard close ahead weighs more than one far ahead.
float Nearness(float dz, float range) { return 1.0f - 0.6f * std::fabs(dz) / range; }
float Bell(float d, float reach) { return std::exp(-(d * d) / (2.0f * reach * reach)); }
}  // namespace

float LaneChooser::PathX(float x, float towards, float t) const {
  return towards + (x - towards) * std::exp(-t / std::max(1e-3f, glideTime));
}

float LaneChooser::Clearance(const LaneSweep& s, float x, float towards, float z) const {
  const float period = 360.0f / static_cast<float>(std::max(1, s.arms));
  float clearance = kFarAway;
  for (float t = 0.0f; t <= kForecastSpan; t += kForecastStep) {
    const float rx = PathX(x, towards, t) - s.x;
    const float rz = z + runSpeed * t - s.z;
    const float r = std::sqrt(rx * rx + rz * rz);
    clearance = std::min(clearance, r - kPostRadius - kRunnerHalfWidth);
    if (r > s.radius + kRunnerHalfWidth) continue;
    // An arm at yaw a points along (cos a, -sin a) in x and z.
    const float runnerYaw = std::atan2(-rz, rx) * 180.0f / kPi;
    float diff = std::fmod(s.yaw + s.speed * t - runnerYaw, period);
    if (diff < 0.0f) diff += period;
    diff = std::min(diff, period - diff);
    clearance = std::min(clearance, diff * kPi / 180.0f * r - kArmHalfWidth - kRunnerHalfWidth);
  }
  return clearance;
}

bool LaneChooser::Meets(const LaneSweep& s, float x, float towards, float z) const { return Clearance(s, x, towards, z) < 0.0f; }

float LaneChooser::Cost(float candidate, float x, float z, const std::vector<LaneSweep>& sweeps, const std::vector<LaneHazard>& hazards,
                        const std::vector<LaneHazard>& chasers, const std::vector<LaneHazard>& prizes) const {
  // Staying put is a little better than moving, so the runner does not wander.
  float cost = 0.05f * std::fabs(candidate - x);
  for (const LaneSweep& s : sweeps) {
    float dz = s.z - z;
    if (dz < -s.radius || dz > lookAhead + s.radius) continue;
    // Less room, more cost; a sure hit costs the most.
    cost += kSweepCost * std::clamp((kWantedClearance - Clearance(s, x, candidate, z)) / (2.0f * kWantedClearance), 0.0f, 1.0f);
  }
  // Where the runner will be across the course when it draws level with something `dz` ahead.
  auto levelWith = [&](float dz) { return PathX(x, candidate, std::max(0.0f, dz) / std::max(0.1f, runSpeed)); };
  for (const LaneHazard& h : hazards) {
    float dz = h.z - z;
    if (dz < -lookBehind || dz > lookAhead) continue;
    cost += h.weight * Nearness(dz, lookAhead) * Bell(levelWith(dz) - h.x, h.reach);
  }
  for (const LaneHazard& c : chasers) {
    float dz = c.z - z;
    if (dz < -chaserBehind || dz > chaserAhead) continue;
    cost += c.weight * Nearness(dz, chaserAhead) * Bell(levelWith(dz) - c.x, c.reach);
  }
  for (const LaneHazard& p : prizes) {
    float dz = p.z - z;
    if (dz < -lookBehind || dz > lookAhead) continue;
    cost -= p.weight * Nearness(dz, lookAhead) * Bell(levelWith(dz) - p.x, p.reach);
  }
  return cost;
}

float LaneChooser::Choose(float x, float z, const std::vector<LaneSweep>& sweeps, const std::vector<LaneHazard>& hazards,
                          const std::vector<LaneHazard>& chasers, const std::vector<LaneHazard>& prizes) const {
  float best = x;
  float bestCost = Cost(x, x, z, sweeps, hazards, chasers, prizes);
  for (int i = 0; i < kCandidates; ++i) {
    float candidate = minX + (maxX - minX) * static_cast<float>(i) / static_cast<float>(kCandidates - 1);
    float cost = Cost(candidate, x, z, sweeps, hazards, chasers, prizes);
    // Ties keep the earlier candidate, so the choice is the same on every run.
    if (cost < bestCost - 1e-6f) {
      best = candidate;
      bestCost = cost;
    }
  }
  return best;
}
