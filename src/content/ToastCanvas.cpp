/*
 * Builds one screen canvas carrying a notification manager, and gives the manager two things to
 * work with: the area its toasts go into and the function that makes a toast. BuildToast assembles
 * a toast from stacked, centred widgets and puts an animator and a SingleNotification on its root.
 * The animator's controller is shared between toasts, and its clip is timed from
 * SingleNotification::kShowTime, so the scaling follows the notification's own lifetime.
 */
#include "content/ToastCanvas.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/InGameNotificationManager.h"
#include "ui/SingleNotification.h"

namespace {
// Narrower than the canvas of the tallest phone (about 980 units wide), so a toast keeps a
// margin from the screen's sides on every shape.
constexpr float kWidth = 840.0f;
constexpr float kHeight = 128.0f;
const Color kPanel = Color::FromBytes(28, 34, 62, 235);
const Color kEdge = Color::FromBytes(255, 196, 60);

// Both anchors sit on the parent's centre, so the size delta is the widget's plain size and its
// position is an offset from that centre.
RectTransform* Widget(const char* name, Transform* parent, const Vector2& size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(Layers::UI);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(size);
  return rt;
}

Image* AddImage(RectTransform* rt, const char* sprite, const Color& color) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = Sprites::Get(sprite);
  image->type = Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// The controller is made on the first call and kept in a static, so later toasts reuse the same
// clip.
std::shared_ptr<const AnimatorController> ToastController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Toast";
    auto& layer = c->AddLayer("Base");
    // Pops open with a small overshoot, holds, and shrinks away as the toast's time runs out.
    auto clip = std::make_shared<AnimationClip>("notiAnim");
    const float end = SingleNotification::kShowTime;
    // The last two keys count back from the end: with a show time of 2 s the toast holds full size
    // until 1.8 s and reaches zero at 2 s. The keys stay in order only while the show time is
    // above 0.44 s.
    clip->SetCurve("", "localScale.x", AnimationCurve({{0.0f, 0.2f}, {0.14f, 1.08f}, {0.24f, 1.0f}, {end - 0.2f, 1.0f}, {end, 0.0f}}));
    clip->SetCurve("", "localScale.y", AnimationCurve({{0.0f, 0.0f}, {0.14f, 1.12f}, {0.24f, 1.0f}, {end - 0.2f, 1.0f}, {end, 0.0f}}));
    layer.AddState("notiAnim", clip);
    layer.defaultState = "notiAnim";
    return c;
  }();
  return controller;
}

GameObject* BuildToast(Transform* parent) {
  RectTransform* root = Widget("Toast", parent, {kWidth, kHeight});
  root->gameObject()->AddComponent<Animator>()->SetController(ToastController());
  root->gameObject()->AddComponent<SingleNotification>();

  // Siblings draw in creation order, so shadow, edge, panel and text must be made in this
  // sequence.
  RectTransform* shadow = Widget("Shadow", root->transform(), {kWidth + 40.0f, kHeight + 40.0f});
  shadow->SetAnchoredPosition({0.0f, -8.0f});
  AddImage(shadow, "shadow", Color::white());
  AddImage(Widget("Edge", root->transform(), {kWidth, kHeight}), "panel", kEdge);
  // Ten units smaller than the edge both ways, which leaves a 5-unit border showing around it.
  AddImage(Widget("Panel", root->transform(), {kWidth - 10.0f, kHeight - 10.0f}), "panel", kPanel);

  auto* text = Widget("Text", root->transform(), {kWidth - 60.0f, kHeight - 20.0f})->gameObject()->AddComponent<Text>();
  text->font = Font::Bold();
  text->fontSize = 54;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->color = Color::white();
  text->outlineWidth = 5.0f;
  text->outlineColor = Color(0.0f, 0.0f, 0.0f, 0.6f);
  text->raycastTarget = false;
  return root->gameObject();
}
}  // namespace

InGameNotificationManager* ToastCanvas::Build() {
  GameObject* root = GameObject::Create("Toasts");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = 50;
  auto* manager = root->AddComponent<InGameNotificationManager>();
  // The toasts sit in an area of their own, which the device layouts move and scale.
  RectTransform* area = Widget("ToastArea", root->transform(), {kWidth, kHeight});
  area->SetAnchoredPosition({0.0f, kToastY});
  manager->ContainerCanvas = area->transform();
  // The function itself is handed over; no toast is built here.
  manager->NotificationReference = BuildToast;
  return manager;
}
