#include "content/course/FeverBarPrefab.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "ui/UIManager.h"

namespace {
constexpr float kWidth = 640.0f;
constexpr float kHeight = 54.0f;
constexpr float kIconSize = 112.0f;

Image* AddImage(RectTransform* rt, const char* sprite, const Color& color) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = Sprites::Get(sprite);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

std::shared_ptr<const AnimatorController> BarController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "FeverBar";
    auto& layer = c->AddLayer("Base");
    layer.AddState("Idle", AnimationClip::FlatScale("Idle", "", AnimationCurve::Constant(0.0f, 0.1f, 0.0f)));
    // Overshoots a little, so the bar pops open.
    layer.AddState("Action", AnimationClip::FlatScale("Action", "", AnimationCurve({{0.0f, 0.0f}, {0.22f, 1.12f}, {0.35f, 1.0f}})));
    layer.AddState("Hide", AnimationClip::FlatScale("Hide", "", AnimationCurve({{0.0f, 1.0f}, {0.1f, 1.08f}, {0.35f, 0.0f}})));
    layer.defaultState = "Idle";
    return c;
  }();
  return controller;
}
}  // namespace

void FeverBarPrefab::Widgets::AssignTo(UIManager& ui) const {
  ui.feverBarParentAnimator = animator;
  ui.image_feverRushbarFront = front;
  ui.image_feverRushbarIcon = icon;
  ui.image_feverIconActive = iconActive;
  ui.image_feverIconPassive = iconPassive;
}

FeverBarPrefab::Widgets FeverBarPrefab::Build(Transform* canvas) {
  Widgets out;
  // In the road map's place, which is hidden during a run: above the course ahead.
  RectTransform* bar = RectTransform::CreateAnchored("FeverBar", canvas, {0.5f, 1.0f}, {0.0f, -250.0f}, {kWidth, kHeight});
  out.animator = bar->gameObject()->AddComponent<Animator>();
  out.animator->SetController(BarController());

  RectTransform* track = RectTransform::CreateAnchored("Track", bar->transform(), {0.5f, 0.5f}, Vector2::zero(), {kWidth, kHeight});
  AddImage(track, "bar", Color::FromBytes(25, 30, 50, 170));
  RectTransform* fill = RectTransform::CreateAnchored("Front", bar->transform(), {0.5f, 0.5f}, Vector2::zero(), {kWidth - 12.0f, kHeight - 12.0f});
  out.front = AddImage(fill, "bar", Color::FromBytes(255, 120, 30));
  out.front->type = Image::Type::Filled;
  out.front->fillMethod = Image::FillMethod::Horizontal;
  out.front->fillOrigin = Image::Left;
  out.front->fillAmount = 0.0f;

  RectTransform* badge = RectTransform::CreateAnchored("IconBack", bar->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kIconSize, kIconSize});
  AddImage(badge, "circle", Color::FromBytes(255, 90, 40));
  RectTransform* icon = RectTransform::CreateAnchored("Icon", badge->transform(), {0.5f, 0.5f}, Vector2::zero(), {kIconSize * 0.7f, kIconSize * 0.7f});
  out.iconPassive = Sprites::Get("ring");
  out.iconActive = Sprites::Get("star");
  out.icon = AddImage(icon, "ring", Color::white());
  return out;
}
