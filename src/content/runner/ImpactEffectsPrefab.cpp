/*
 * Assembles one ImpactEffects object: five particle bursts and a banner become its children, while
 * the bomb's shell and shock ring are only referenced. The camera shake is added to the camera's
 * own object instead. Build sets looks and pointers and starts no effect itself; the returned
 * component holds everything needed to do so.
 */
#include "content/runner/ImpactEffectsPrefab.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runner/CameraShake.h"
#include "runner/ImpactEffects.h"

namespace {
// Build fills this by position, so the field order must match its rows. In KnockBackBurst, 36 is
// the count, 0.6 the lifetime, 2.5 to 6.5 the speed range and 0.22 the size; inserting or swapping
// fields would silently change every burst.
struct BurstLook {
  const char* name;
  int count;
  float lifetime;
  float speedMin, speedMax;
  float size;
  Color a, b;
  float gravity;
  float cone;
  uint32_t seed;
  /// Puffs are round and grow; chunks stay square.
  bool round;
  // Factor on the starting size at the end of life: 2.5 grows a 0.35 puff to 0.875, 0.3 shrinks a
  // 0.22 one to 0.066, and 1 keeps the size.
  float endSizeScale;
};

ParticleSystem* AddBurst(Transform* parent, const BurstLook& look) {
  GameObject* go = GameObject::Create(look.name, parent);
  auto* burst = go->AddComponent<ParticleSystem>();
  burst->burstCount = look.count;
  burst->startLifetime = look.lifetime;
  burst->startSpeedMin = look.speedMin;
  burst->startSpeedMax = look.speedMax;
  burst->startSize = look.size;
  burst->startColor = look.a;
  burst->startColor2 = look.b;
  burst->gravityModifier = look.gravity;
  burst->coneAngle = look.cone;
  burst->seed = look.seed;
  burst->round = look.round;
  burst->endSizeScale = look.endSizeScale;
  return burst;
}

// Big bold letters in the middle of the screen, red with a dark edge, hidden until the catch.
GameObject* BuildBanner(Transform* parent) {
  GameObject* root = GameObject::Create("CaughtCanvas", parent);
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = 40;  // over the HUD, under the toasts
  GameObject* banner = GameObject::Create("Caught", root->transform());
  banner->SetLayer(Layers::UI);
  auto* rt = banner->AddComponent<RectTransform>();
  // With both anchors at the centre, the size delta is the real size, 900 by 260, and the position
  // is an offset from mid-screen, here 260 units up.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta({900.0f, 260.0f});
  rt->SetAnchoredPosition({0.0f, 260.0f});
  auto* text = banner->AddComponent<Text>();
  text->text = "CAUGHT!";
  text->font = Font::Bold();
  text->fontSize = 170;
  text->alignment = TextAnchor::MiddleCenter;
  // Letters wider than the box run past its edges instead of wrapping onto a second line.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->color = Color::FromBytes(255, 64, 52);
  text->outlineWidth = 10.0f;
  text->outlineColor = Color::FromBytes(40, 10, 20);
  // Keeps the banner from catching clicks meant for controls beneath it.
  text->raycastTarget = false;
  // Returns the text object rather than the canvas root, so caughtBanner refers to the letters
  // alone.
  return banner;
}
}  // namespace

// Changes only the paper flag and the palette; count, speed, lifetime and gravity stay as the
// caller set them, so it can be applied to any configured burst.
void ImpactEffectsPrefab::MakeConfetti(ParticleSystem& burst) {
  burst.paper = true;
  burst.palette = {Color::FromBytes(255, 60, 120), Color::FromBytes(60, 200, 255), Color::FromBytes(255, 215, 40),
                   Color::FromBytes(90, 220, 110),  Color::FromBytes(170, 90, 255), Color::FromBytes(255, 140, 40)};
}

ImpactEffects* ImpactEffectsPrefab::Build(Transform* parent, Camera* camera, GameObject* bombShell, Renderer* shockRing) {
  GameObject* go = GameObject::Create("ImpactEffects", parent);
  auto* fx = go->AddComponent<ImpactEffects>();
  Transform* t = go->transform();
  fx->knockBackBurst = AddBurst(t, {"KnockBackBurst", 36, 0.6f, 2.5f, 6.5f, 0.22f, Color::FromBytes(255, 250, 215),
                                    Color::FromBytes(255, 150, 40), 0.9f, 100.0f, 11, true, 0.3f});
  fx->knockOutBurst = AddBurst(t, {"KnockOutBurst", 24, 0.9f, 1.0f, 3.0f, 0.35f, Color::FromBytes(235, 225, 205),
                                   Color::FromBytes(170, 155, 140), 0.2f, 80.0f, 12, true, 2.5f});
  // Zero gravity keeps the flash from falling, while the debris below uses 1.6 and drops fast.
  fx->blastFlash = AddBurst(t, {"BlastFlash", 40, 0.4f, 3.0f, 9.0f, 0.9f, Color::FromBytes(255, 255, 240),
                                Color::FromBytes(255, 200, 70), 0.0f, 180.0f, 13, true, 2.2f});
  fx->blastDebris = AddBurst(t, {"BlastDebris", 46, 1.4f, 5.0f, 11.0f, 0.2f, Color::FromBytes(60, 52, 50),
                                 Color::FromBytes(255, 110, 30), 1.6f, 75.0f, 14, false, 1.0f});
  fx->finishConfetti = AddBurst(t, {"FinishConfetti", 90, 2.2f, 4.0f, 9.0f, 0.16f, Color::FromBytes(255, 60, 150),
                                    Color::FromBytes(60, 200, 255), 0.35f, 40.0f, 15, false, 1.0f});
  MakeConfetti(*fx->finishConfetti);
  fx->bombShell = bombShell;
  fx->shockRing = shockRing;
  // Without a camera no shake component is made and fx->shake keeps its initial value. With one,
  // the component belongs to the camera's object and is not removed along with the effects object.
  if (camera) {
    fx->shake = camera->gameObject()->AddComponent<CameraShake>();
    fx->shake->view = camera;
  }
  fx->caughtBanner = BuildBanner(t);
  return fx;
}
