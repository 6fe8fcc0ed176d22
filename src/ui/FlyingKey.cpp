#include "ui/FlyingKey.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace {
// Size of the flying key over the icon's at the start, and the landing pop's peak.
constexpr float kStartScale = 2.2f;
constexpr float kPopScale = 1.35f;
// How far the flight bows sideways, of its length.
constexpr float kBow = 0.25f;
}  // namespace

void FlyingKey::Fly(const Vector3& world) {
  Camera* camera = Camera::main();
  UIManager* ui = UIManager::Instance();
  if (!camera || !ui || !key || icons.empty()) return;
  const int last = std::clamp(ui->collectedKeyCount - 1, 0, static_cast<int>(icons.size()) - 1);
  const Vector3 screen = camera->WorldToScreenPoint(world);
  if (flight_) StopRoutine(flight_);
  // A flight cut short leaves no icon popped.
  for (Image* icon : icons) icon->transform()->SetLocalScale(Vector3::one());
  flight_ = StartRoutine(Flight({screen.x, screen.y}, icons[static_cast<size_t>(last)]));
}

Routine FlyingKey::Flight(Vector2 from, Image* target) {
  Transform* flying = key->transform();
  flying->gameObject()->SetActive(true);
  const Vector3 end = target->transform()->position();
  const Vector2 along(end.x - from.x, end.y - from.y);
  const Vector2 side(-along.y * kBow, along.x * kBow);
  for (float t = 0.0f; t < kFlightSeconds; t += Time::deltaTime) {
    const float k = t / kFlightSeconds;
    // Eased in, so it leaves the course quickly and settles on the icon.
    const float e = 1.0f - (1.0f - k) * (1.0f - k);
    const float bow = std::sin(k * 3.14159265f);
    flying->SetPosition({from.x + along.x * e + side.x * bow, from.y + along.y * e + side.y * bow, 0.0f});
    flying->SetLocalScale(Vector3::one() * (kStartScale + (1.0f - kStartScale) * e));
    co_await NextFrame{};
  }
  flying->gameObject()->SetActive(false);
  Transform* icon = target->transform();
  for (float t = 0.0f; t < kLandPopSeconds; t += Time::deltaTime) {
    icon->SetLocalScale(Vector3::one() * (1.0f + (kPopScale - 1.0f) * std::sin(t / kLandPopSeconds * 3.14159265f)));
    co_await NextFrame{};
  }
  icon->SetLocalScale(Vector3::one());
}
