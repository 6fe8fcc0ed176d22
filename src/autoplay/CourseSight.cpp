#include "autoplay/CourseSight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/TrapForecast.h"
#include "chasers/Agent.h"
#include "course/KeyCollect.h"
#include "course/MovingTrapController.h"
#include "course/RotatingTrapController.h"
#include "course/TrapColliderHit.h"
#include "course/WreckingBallController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "runner/Player.h"

namespace {
// What a watching player knows of the traps: the top of the runner above its body's origin, the
// time on either side of passing a part when it must be clear, and the wrecking ball's size
// and swing [Units: m, s, degrees].
constexpr float kRunnerTop = 1.25f;
constexpr float kPassWindow = 0.1f;
constexpr float kBallRadius = 0.85f;
constexpr float kSwingAmplitude = 55.0f;
constexpr float kSwingPeriod = 2.4f;
constexpr float kDegrees = 57.2957795f;
// How close across the course the runner must pass a key to take it [Units: m].
constexpr float kKeyReach = 0.6f;

// The arms of each turning kind, told by the trap's name: their number and length [Units: m].
LaneSweep SweepOf(const std::string& name) {
  LaneSweep s;
  if (name == "RotatorH") {
    s.arms = 4;
    s.radius = 2.5f;
  } else if (name == "Door1") {
    s.arms = 1;
    s.radius = 3.1f;
  } else if (name == "Door2") {
    s.radius = 2.7f;
  }
  return s;
}
}  // namespace

void CourseSight::Begin(Player* runner, std::vector<Ref<Agent>> chasers, KeyCollect* key) {
  runner_ = runner;
  chasers_ = std::move(chasers);
  key_ = key;
  lastSeen_.clear();
}

bool CourseSight::Sees(const Vector3& world) const {
  if (!camera) return true;
  const Vector3 v = camera->WorldToViewportPoint(world);
  return v.z > camera->nearClipPlane && v.z < camera->farClipPlane && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

std::vector<LaneSweep> CourseSight::Sweeps() const {
  std::vector<LaneSweep> out;
  for (RotatingTrapController* trap : FindObjectsOfType<RotatingTrapController>()) {
    const Vector3 p = trap->transform()->position();
    if (!Sees(p)) continue;
    LaneSweep s = SweepOf(trap->gameObject()->name());
    s.x = p.x;
    s.z = p.z;
    // From where its arms point, not from Euler angles, which past a quarter turn may come
    // back as a flip about x and z.
    const Vector3 arm = trap->transform()->right();
    s.yaw = std::atan2(-arm.z, arm.x) * kDegrees;
    s.speed = trap->rotationSpeed;
    out.push_back(s);
  }
  return out;
}

std::vector<float> CourseSight::PassingTimes(float z) const {
  const float dz = z - runner_->player->position().z;
  if (dz < -kPassWindow * runner_->speed || dz > lookAhead) return {};
  const float at = std::max(0.0f, dz / runner_->speed);
  return {std::max(0.0f, at - kPassWindow), at, at + kPassWindow};
}

std::vector<LaneHazard> CourseSight::Traps() {
  std::vector<LaneHazard> out;
  Blades(out);
  Swings(out);
  return out;
}

void CourseSight::Blades(std::vector<LaneHazard>& out) {
  const float runnerTop = runner_->player->position().y + kRunnerTop;
  for (MovingTrapController* blade : FindObjectsOfType<MovingTrapController>()) {
    if (!blade->movingPart) continue;
    Transform* part = blade->movingPart->transform();
    const Vector3 world = part->position();
    if (!Sees(world)) continue;
    const float y = part->localPosition().y;
    auto [last, fresh] = lastSeen_.try_emplace(blade, y);
    const bool rising = fresh ? false : y > last->second;
    last->second = y;
    const float low = blade->movingPartFinalPos.y;
    const float high = std::max(low, blade->movingPartStartPos.y);
    const float speed = (high - low) / std::max(0.05f, blade->animationTime);
    // The part's parent holds the slide's frame; world height = parent's height + local y.
    const float parentY = world.y - y;
    const auto* zone = blade->movingPart->GetComponent<BoxCollider>();
    const float halfHeight = zone ? zone->size().y * 0.5f : 0.6f;
    const float halfWidth = zone ? zone->size().x * 0.5f : 1.5f;
    for (float t : PassingTimes(world.z)) {
      const float bottom = parentY + TrapForecast::Slide(y, rising, low, high, speed, t) - halfHeight;
      if (bottom < runnerTop) out.push_back({world.x, world.z, halfWidth, 2.5f});
    }
  }
}

void CourseSight::Swings(std::vector<LaneHazard>& out) {
  const float runnerTop = runner_->player->position().y + kRunnerTop;
  for (WreckingBallController* ball : FindObjectsOfType<WreckingBallController>()) {
    TrapColliderHit* hit = ball->GetComponentInChildren<TrapColliderHit>();
    if (!hit || !hit->transform()->parent()) continue;
    if (!Sees(hit->transform()->position())) continue;
    const Vector3 pivot = hit->transform()->parent()->position();
    const Vector3 arm = hit->transform()->position() - pivot;
    const float length = std::sqrt(arm.x * arm.x + arm.y * arm.y);
    const float angle = std::atan2(arm.x, -arm.y) * kDegrees;
    auto [last, fresh] = lastSeen_.try_emplace(ball, angle);
    const bool increasing = fresh ? true : angle > last->second;
    last->second = angle;
    const float period = kSwingPeriod / std::max(0.05f, ball->animationspeed);
    for (float t : PassingTimes(pivot.z)) {
      const float a = TrapForecast::Swing(angle, increasing, kSwingAmplitude, period, t) / kDegrees;
      const float x = pivot.x + length * std::sin(a);
      const float bottom = pivot.y - length * std::cos(a) - kBallRadius;
      if (bottom < runnerTop) out.push_back({x, pivot.z, kBallRadius + 0.4f, 2.5f});
    }
  }
}

std::vector<LaneHazard> CourseSight::Chasers() const {
  std::vector<LaneHazard> out;
  for (const Ref<Agent>& agent : chasers_) {
    if (!agent || agent->isPassive || agent->isFallen) continue;
    const Vector3 p = agent->transform()->position();
    if (Sees(p)) out.push_back({p.x, p.z, 1.4f, 4.0f});
  }
  return out;
}

std::vector<LaneHazard> CourseSight::Keys() const {
  // A key shown and not yet taken.
  if (!key_ || !key_->gameObject()->activeInHierarchy()) return {};
  Collider* reach = key_->GetComponent<Collider>();
  if (!reach || !reach->enabled()) return {};
  const Vector3 p = key_->transform()->position();
  if (!Sees(p)) return {};
  return {{p.x, p.z, kKeyReach, LaneChooser::kPrizePull}};
}
