#include "course/BombController.h"

#include "chasers/Agent.h"
#include "course/ContactMarkers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "runner/ImpactEffects.h"
#include "runner/Player.h"

namespace {
// Rest at full size before the bomb vanishes [Units: s of game time].
constexpr float kVanishDelay = 0.1f;
}  // namespace

Ref<BombController> BombController::Instance;
int BombController::shaderPropertyId = Shader::PropertyToID("_Color");

BombController::BombController() = default;
BombController::~BombController() = default;

MaterialPropertyBlock& BombController::MPB() {
  if (!mPB) mPB = std::make_unique<MaterialPropertyBlock>();
  return *mPB;
}

void BombController::Awake() {
  if (Instance) {
    Log::Error("BombController multiple instance");
    return;
  }
  Instance = this;
}

void BombController::Start() {
  m_Rend = GetComponent<Renderer>();
  startColor = m_Rend->sharedMaterial->color();
}

void BombController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(ContactMarkers::kAgent)) return;
  if (Agent* agent = other.GetComponentInParent<Agent>()) agent->FallToVoid();
}

void BombController::ExplodeBomb() {
  // Left behind by the runner, at the place where it went off: it leaves the runner's whole
  // hierarchy, since any object of it moves on with the runner.
  transform()->SetParent(player->transform()->parent(), true);
  ImpactEffects::Blast(transform()->position());
  player->ExplodeArea();
  StartRoutine(Swell());
}

Routine BombController::Swell() {
  float elapsed = 0.0f;
  const Vector3 startScale = transform()->localScale();
  Color endColor = startColor;
  endColor.a = 0.0f;
  while (elapsed <= animationTime) {
    const float t = Mathf::Clamp01(elapsed / animationTime);
    MPB().SetColor(shaderPropertyId, Color::Lerp(startColor, endColor, t));
    m_Rend->SetPropertyBlock(MPB());
    transform()->SetLocalScale(startScale + (expansionRadius - startScale) * t);
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  transform()->SetLocalScale(expansionRadius);
  co_await Seconds{kVanishDelay};
  gameObject()->SetActive(false);
}
