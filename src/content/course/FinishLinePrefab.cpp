#include "content/course/FinishLinePrefab.h"

#include <string>

#include "content/course/PlatformTilePrefab.h"
#include "content/runner/ImpactEffectsPrefab.h"
#include "content/runner/PartBuilder.h"
#include "course/FinishLineController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr float kPostX = 3.4f;
constexpr float kArchHeight = 3.8f;
constexpr float kCourseWidth = PlatformTilePrefab::kWidth;
// The gate's trigger reaches this high over the course, above the top of the bomb leap's arch,
// so a runner leaping over the line still crosses it [Units: m].
constexpr float kGateReach = 10.0f;
constexpr Color kBlack = Color::FromBytes(30, 30, 34);
constexpr Color kWhite = Color::FromBytes(248, 248, 248);

// A strip of `columns` × `rows` squares of `square` metres, centred at `center` in the xy plane
// (or in the xz plane when `flat`).
void Checker(Transform* parent, PartBuilder& parts, const std::string& name, const Vector3& center, int columns, int rows, float square, bool flat) {
  Transform* strip = PartBuilder::Pivot(name, parent, center);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      const float x = (static_cast<float>(c) + 0.5f - static_cast<float>(columns) * 0.5f) * square;
      const float v = (static_cast<float>(r) + 0.5f - static_cast<float>(rows) * 0.5f) * square;
      const Vector3 at = flat ? Vector3(x, 0.0f, v) : Vector3(x, v, 0.0f);
      const Vector3 size = flat ? Vector3(square, 0.02f, square) : Vector3(square, square, 0.22f);
      parts.Box("Sq" + std::to_string(c) + "_" + std::to_string(r), strip, size, at, (c + r) % 2 ? kBlack : kWhite);
    }
  }
}

void Confetti(Transform* parent, const Vector3& at, uint32_t seed) {
  GameObject* go = GameObject::Create("Confetti", parent);
  go->transform()->SetLocalPosition(at);
  auto* burst = go->AddComponent<ParticleSystem>();
  burst->playOnAwake = true;
  burst->loop = true;
  burst->duration = 0.6f;
  burst->burstCount = 40;
  burst->startLifetime = 2.4f;
  burst->startSpeedMin = 6.0f;
  burst->startSpeedMax = 10.0f;
  burst->startSize = 0.24f;
  burst->coneAngle = 30.0f;
  burst->gravityModifier = 0.6f;
  ImpactEffectsPrefab::MakeConfetti(*burst);
  burst->seed = seed;
}
}  // namespace

FinishLineController* FinishLinePrefab::Build(Transform* parent, PartBuilder& parts) {
  GameObject* root = GameObject::Create("FinishLine", parent);
  root->SetLayer(Layers::IgnoreRaycast);
  auto* gate = root->AddComponent<BoxCollider>();
  gate->SetIsTrigger(true);
  gate->SetSize({kCourseWidth, kGateReach, 1.0f});
  gate->SetCenter({0.0f, kGateReach * 0.5f, 0.0f});
  for (float side : {-1.0f, 1.0f}) {
    auto* post = root->AddComponent<BoxCollider>();
    post->SetSize({0.6f, kArchHeight, 0.6f});
    post->SetCenter({side * kPostX, kArchHeight * 0.5f, 0.0f});
    parts.Box(side < 0 ? "PostL" : "PostR", root->transform(), {0.6f, kArchHeight, 0.6f}, {side * kPostX, kArchHeight * 0.5f, 0.0f},
              Color::FromBytes(230, 45, 45));
  }
  // A slim banner, so the runner passing under it to the car is hidden for as short a time as it can be.
  Checker(root->transform(), parts, "Banner", {0.0f, kArchHeight + 0.2f, 0.0f}, 24, 2, 0.3f, false);
  Checker(root->transform(), parts, "Line", {0.0f, 0.01f, 0.0f}, 12, 2, 0.5f, true);

  GameObject* celebration = GameObject::Create("Celebration", root->transform());
  Confetti(celebration->transform(), {-kPostX, kArchHeight, 0.0f}, 11);
  Confetti(celebration->transform(), {kPostX, kArchHeight, 0.0f}, 23);
  // Pinned to the banner's face rather than floating above it, where it stood in front of the
  // parked car.
  parts.Sphere("Medal", celebration->transform(), 0.42f, {0.0f, kArchHeight + 0.2f, -0.3f}, Color::FromBytes(255, 200, 40),
               {1.0f, 1.0f, 0.3f});
  celebration->SetActive(false);

  auto* line = root->AddComponent<FinishLineController>();
  line->finishCube = celebration;
  return line;
}
