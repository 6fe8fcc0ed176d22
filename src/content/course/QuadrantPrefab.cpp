#include "content/course/QuadrantPrefab.h"

#include <string>

#include "content/runner/PartBuilder.h"
#include "course/QuadrantController.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kSquare = 1.0f;  // [Units: m]
constexpr float kZoneHeight = 2.0f;
}  // namespace

QuadrantController* QuadrantPrefab::Build(Transform* parent, PartBuilder& parts, const Vector2& size) {
  GameObject* root = GameObject::Create("Quadrant", parent);
  root->SetLayer(Layers::IgnoreRaycast);
  auto* zone = root->AddComponent<BoxCollider>();
  zone->SetIsTrigger(true);
  zone->SetSize({size.x, kZoneHeight, size.y});
  zone->SetCenter({0.0f, kZoneHeight * 0.5f, 0.0f});

  Transform* mask = parts.Box("Mask", root->transform(), {size.x, 0.04f, size.y}, {0.0f, 0.02f, 0.0f}, Color::FromBytes(70, 78, 100));
  GameObject* steps = GameObject::Create("Steps", root->transform());
  const int nx = static_cast<int>(size.x / kSquare);
  const int nz = static_cast<int>(size.y / kSquare);
  for (int ix = 0; ix < nx; ++ix) {
    for (int iz = 0; iz < nz; ++iz) {
      const Color c = (ix + iz) % 2 ? Color::FromBytes(255, 230, 90) : Color::FromBytes(90, 220, 255);
      const Vector3 at{(static_cast<float>(ix) + 0.5f) * kSquare - size.x * 0.5f, 0.03f, (static_cast<float>(iz) + 0.5f) * kSquare - size.y * 0.5f};
      parts.Box("Step" + std::to_string(ix) + "_" + std::to_string(iz), steps->transform(), {kSquare * 0.92f, 0.06f, kSquare * 0.92f}, at, c);
    }
  }
  steps->SetActive(false);

  auto* quadrant = root->AddComponent<QuadrantController>();
  quadrant->Mask = mask->gameObject();
  quadrant->Steps = steps;
  return quadrant;
}
