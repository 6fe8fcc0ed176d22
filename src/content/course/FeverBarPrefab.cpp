#include "content/course/FeverBarPrefab.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace {
// Short enough to end left of the road ahead, which runs up the middle third of the screen.
constexpr float kWidth = 210.0f;
constexpr float kHeight = 54.0f;
constexpr float kIconSize = 112.0f;
static_assert(FeverBarPrefab::kLeftX == 40.0f + kIconSize * 0.5f + kWidth * 0.5f, "the icon keeps the HUD margin");
constexpr float kFrameWidth = 6.0f;
// Solid and bluish rather than a dark wash, so the empty bar reads as a slot to fill, not as a shadow.
constexpr Color kEmpty = Color::FromBytes(70, 84, 130, 235);
constexpr Color kFrame = Color::FromBytes(240, 244, 255);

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
  // Under the keys at the top left, beside the road ahead rather than over it; the device
  // layouts move it down on a tall phone.
  RectTransform* bar = RectTransform::CreateAnchored("FeverBar", canvas, {0.0f, 1.0f}, {FeverBarPrefab::kLeftX, -250.0f}, {kWidth, kHeight});
  out.animator = bar->gameObject()->AddComponent<Animator>();
  out.animator->SetController(BarController());

  RectTransform* frame = RectTransform::CreateAnchored("Frame", bar->transform(), {0.5f, 0.5f}, Vector2::zero(),
                                                       {kWidth + 2.0f * kFrameWidth, kHeight + 2.0f * kFrameWidth});
  AddImage(frame, "bar", kFrame)->type = Image::Type::Sliced;
  RectTransform* track = RectTransform::CreateAnchored("Track", bar->transform(), {0.5f, 0.5f}, Vector2::zero(), {kWidth, kHeight});
  AddImage(track, "bar", kEmpty)->type = Image::Type::Sliced;
  RectTransform* fill = RectTransform::CreateAnchored("Front", bar->transform(), {0.5f, 0.5f}, Vector2::zero(), {kWidth - 12.0f, kHeight - 12.0f});
  out.front = AddImage(fill, "bar", Color::FromBytes(255, 120, 30));
  out.front->type = Image::Type::Filled;
  out.front->fillMethod = Image::FillMethod::Horizontal;
  out.front->fillOrigin = Image::Left;
  out.front->fillAmount = 0.0f;
  // Over the fill, so the bar says what it is whether it is empty or full.
  RectTransform* caption = RectTransform::CreateAnchored("Caption", bar->transform(), {0.5f, 0.5f}, {kIconSize * 0.25f, 2.0f}, {kWidth - kIconSize * 0.5f, kHeight});
  auto* label = caption->gameObject()->AddComponent<Text>();
  label->text = "FEVER";
  label->font = Font::Bold();
  label->fontSize = 34;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color::white();
  label->outlineWidth = 3.0f;
  label->outlineColor = Color::FromBytes(30, 40, 80);
  label->raycastTarget = false;

  RectTransform* badge = RectTransform::CreateAnchored("IconBack", bar->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kIconSize, kIconSize});
  AddImage(badge, "circle", Color::FromBytes(255, 90, 40));
  RectTransform* icon = RectTransform::CreateAnchored("Icon", badge->transform(), {0.5f, 0.5f}, Vector2::zero(), {kIconSize * 0.7f, kIconSize * 0.7f});
  out.iconPassive = Sprites::Get("ring");
  out.iconActive = Sprites::Get("star");
  out.icon = AddImage(icon, "ring", Color::white());
  return out;
}
