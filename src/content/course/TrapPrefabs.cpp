/*
 * Builds the seven obstacles of the course from coloured primitive parts, triggers and the
 * controllers that drive them. Build picks the builder for a TrapType, and each builder makes a
 * root on the ignore-ray-cast layer and hangs its parts under it with the shared helpers. The
 * turning traps carry a RotatingTrapController on the root, the guillotines a MovingTrapController
 * per blade, and the wrecking ball an Animator that swings its pivot. Drawn parts and triggers are
 * sized separately, so a change to one needs the matching change to the other.
 */
#include "content/course/TrapPrefabs.h"

#include <memory>
#include <string>

#include "content/course/CourseColors.h"
#include "content/course/PlatformTilePrefab.h"
#include "content/runner/PartBuilder.h"
#include "course/MovingTrapController.h"
#include "course/RotatingTrapController.h"
#include "course/TrapColliderHit.h"
#include "course/WreckingBallController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"

namespace {
// Frames stand just outside the course [Units: m].
constexpr float kCourseHalfWidth = PlatformTilePrefab::kWidth * 0.5f;
// The posts are 0.35 m wide, so their inner faces stand at 3.3 - 0.175 = 3.125 m, beyond the
// course's half width of 3 m.
constexpr float kFramePostX = 3.3f;
// A guillotine's strokes, local to its frame: it rises well above a runner's head, so a runner
// that meets it passes under about half the time [Units: m].
constexpr float kBladeBeam = 5.6f;
constexpr float kBladeUp = 4.6f;
// Lowered, the red edge stops 0.58 - 0.45 - 0.08 = 0.05 m above the surface, while the trigger
// reaches 0.02 m below it and so leaves no gap underneath.
constexpr float kBladeDown = 0.58f;

GameObject* Root(const char* name, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  root->SetLayer(Layers::IgnoreRaycast);
  return root;
}

// Each call adds a further box, so one object can carry several, as the cross of RotatorH does.
void AddTrigger(GameObject* go, const Vector3& size, const Vector3& center) {
  auto* box = go->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
}

// A bar along local x through `center`, in `color` with white bands, the way road barriers warn.
void StripedBar(Transform* parent, PartBuilder& parts, const Vector3& center, const Vector3& size, const Color& color,
                const Vector3& euler = Vector3::zero()) {
  // Bands are children of the bar and inherit its scale, so their sizes and places are fractions
  // of it: 0.3 / size.x comes out 0.3 m wide, and 1.05 lifts the band's faces clear of the bar's.
  // A 5.6 m bar gets int(5.6 / 0.9) = 6 bands, the first centred at -0.5 + 0.5 / 6 = -0.417, which
  // is 2.33 m from the middle. Below 0.9 m the count is 0 and the loop, with its division by the
  // count, does not run.
  Transform* bar = parts.Box("Bar", parent, size, center, color, euler);
  const int bands = static_cast<int>(size.x / 0.9f);
  for (int i = 0; i < bands; ++i) {
    float x = -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
    parts.Box("Band" + std::to_string(i), bar, {0.3f / size.x, 1.05f, 1.05f}, {x, 0.0f, 0.0f}, CourseColors::kStripeWhite);
  }
}

RotatingTrapController* Turning(GameObject* root) {
  auto* trap = root->AddComponent<RotatingTrapController>();
  trap->rotationAxis = RotationAxis::Y;
  trap->rotationSpeed = TrapPrefabs::kDefaultTurnSpeed;
  return trap;
}

// The cap's centre lies half its 0.12 m thickness above the post, so it rests on the top.
void CentrePost(Transform* root, PartBuilder& parts, float height) {
  parts.Cylinder("Post", root, 0.2f, height, {0.0f, height * 0.5f, 0.0f}, CourseColors::kFrame);
  parts.Cylinder("Cap", root, 0.28f, 0.12f, {0.0f, height + 0.06f, 0.0f}, CourseColors::kHazardYellow);
}

// Two posts beside the course and a beam across at `height`.
void Frame(Transform* root, PartBuilder& parts, float height) {
  for (float side : {-1.0f, 1.0f}) {
    parts.Box(side < 0 ? "PostL" : "PostR", root, {0.35f, height, 0.35f}, {side * kFramePostX, height * 0.5f, 0.0f}, CourseColors::kFrame);
    parts.Box(side < 0 ? "FootL" : "FootR", root, {0.7f, 0.15f, 0.7f}, {side * kFramePostX, 0.075f, 0.0f}, CourseColors::kHazardYellow);
  }
  // Raising the 0.4 m thick beam by 0.2 puts its underside exactly at `height`; its length of 6.95
  // m ends flush with the posts' outer faces.
  StripedBar(root, parts, {0.0f, height + 0.2f, 0.0f}, {2.0f * kFramePostX + 0.35f, 0.4f, 0.4f}, CourseColors::kHazardYellow);
}

// A blade that slides between `up` and `down` (local to the trap), hung on a rope from the
// beam at `beamY`.
MovingTrapController* Blade(GameObject* trap, PartBuilder& parts, float width, float beamY, const Vector3& up, const Vector3& down) {
  GameObject* blade = GameObject::Create("Blade", trap->transform());
  blade->SetLayer(Layers::IgnoreRaycast);
  blade->transform()->SetLocalPosition(up);
  parts.Box("Steel", blade->transform(), {width, 0.9f, 0.12f}, {0.0f, 0.05f, 0.0f}, CourseColors::kSteel);
  parts.Box("Edge", blade->transform(), {width, 0.16f, 0.16f}, {0.0f, -0.45f, 0.0f}, CourseColors::kHazardRed);
  parts.Box("Weight", blade->transform(), {width, 0.2f, 0.3f}, {0.0f, 0.55f, 0.0f}, CourseColors::kIron);
  // Trigger and TrapColliderHit sit on the blade rather than on the trap, so the hit zone travels
  // with the steel.
  AddTrigger(blade, {width, 1.2f, 0.5f}, Vector3::zero());
  blade->AddComponent<TrapColliderHit>();

  auto* line = trap->AddComponent<LineRenderer>();
  // Rope points are in the trap's frame, like `up` and `beamY`, so the rope stays right wherever
  // the trap is placed or turned.
  line->useWorldSpace = false;
  line->SetWidth(0.07f);
  line->SetColor(CourseColors::kIron);
  line->SetPositions({{up.x, beamY, up.z}, up});

  auto* mover = trap->AddComponent<MovingTrapController>();
  mover->movingPart = blade;
  mover->lineRenderer = line;
  // Only the low end is handed over; the high end exists only as the blade's own local position,
  // set above, so that placement must stay.
  mover->movingPartFinalPos = down;
  mover->animationTime = 0.9f;
  mover->isMove = true;
  return mover;
}

std::shared_ptr<const AnimatorController> SwingController() {
  // Built on the first call and then shared by every wrecking ball. The curve finds its target by
  // the name "Pivot", which must match the child made in WreckingBall, and it ends at the angle it
  // began with, so the 2.4 s loop has no jump.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Swing");
    clip->loop = true;
    // Flat tangents at both ends of the arc: the ball slows at the top and is fastest at the
    // bottom, like a pendulum.
    clip->SetCurve("Pivot", "localEulerAngles.z", AnimationCurve({{0.0f, -55.0f}, {1.2f, 55.0f}, {2.4f, -55.0f}}));
    auto c = std::make_shared<AnimatorController>();
    c->name = "WreckingBall";
    c->AddLayer("Base").AddState("Action", clip);
    return c;
  }();
  return controller;
}
}  // namespace

GameObject* TrapPrefabs::Build(TrapType kind, Transform* parent, PartBuilder& parts) {
  switch (kind) {
    case TrapType::Rotator: return Rotator(parent, parts);
    case TrapType::RotatorH: return RotatorH(parent, parts);
    case TrapType::Door1: return Door1(parent, parts);
    case TrapType::Door2: return Door2(parent, parts);
    case TrapType::Gyotin: return Gyotin(parent, parts);
    case TrapType::GyotinDouble: return GyotinDouble(parent, parts);
    case TrapType::WreckingBall: return WreckingBall(parent, parts);
  }
  // Reached only by a value that is none of the listed kinds; callers then get null.
  return nullptr;
}

GameObject* TrapPrefabs::Rotator(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("Rotator", parent);
  Turning(root);
  CentrePost(root->transform(), parts, 0.9f);
  // The bar reaches 2.8 m either side of the post, 0.2 m short of the course edge when it lies
  // straight across.
  StripedBar(root->transform(), parts, {0.0f, 0.7f, 0.0f}, {5.6f, 0.3f, 0.3f}, CourseColors::kHazardRed);
  AddTrigger(root, {5.6f, 0.5f, 0.45f}, {0.0f, 0.7f, 0.0f});
  return root;
}

GameObject* TrapPrefabs::RotatorH(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("RotatorH", parent);
  Turning(root);
  CentrePost(root->transform(), parts, 0.6f);
  StripedBar(root->transform(), parts, {0.0f, 0.45f, 0.0f}, {5.0f, 0.28f, 0.28f}, CourseColors::kHazardOrange);
  StripedBar(root->transform(), parts, {0.0f, 0.45f, 0.0f}, {5.0f, 0.28f, 0.28f}, CourseColors::kHazardOrange, {0.0f, 90.0f, 0.0f});
  // One box per bar: the second bar is the first turned by 90 degrees, so its trigger swaps the x
  // and z sizes instead of being turned.
  AddTrigger(root, {5.0f, 0.5f, 0.45f}, {0.0f, 0.45f, 0.0f});
  AddTrigger(root, {0.45f, 0.5f, 5.0f}, {0.0f, 0.45f, 0.0f});
  return root;
}

GameObject* TrapPrefabs::Door1(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("Door1", parent);
  Turning(root);
  parts.Cylinder("Hinge", root->transform(), 0.18f, 1.9f, {0.0f, 0.95f, 0.0f}, CourseColors::kFrame);
  // The leaf runs from 1.6 - 1.45 = 0.15 to 3.05 m, so its inner end is sunk in the 0.18 m hinge.
  // Stripe and edge are its children, with sizes in fractions of the leaf.
  Transform* leaf = parts.Box("Leaf", root->transform(), {2.9f, 1.5f, 0.18f}, {1.6f, 0.85f, 0.0f}, CourseColors::kDoorBlue);
  parts.Box("Stripe", leaf, {1.0f, 0.12f, 1.1f}, {0.0f, 0.3f, 0.0f}, CourseColors::kHazardYellow);
  parts.Box("Edge", leaf, {0.08f, 1.0f, 1.15f}, {0.48f, 0.0f, 0.0f}, CourseColors::kHazardYellow);
  AddTrigger(root, {3.0f, 1.6f, 0.4f}, {1.6f, 0.85f, 0.0f});
  return root;
}

GameObject* TrapPrefabs::Door2(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("Door2", parent);
  Turning(root);
  CentrePost(root->transform(), parts, 1.8f);
  for (float side : {-1.0f, 1.0f}) {
    Transform* leaf = parts.Box(side < 0 ? "LeafL" : "LeafR", root->transform(), {2.5f, 1.5f, 0.18f}, {side * 1.45f, 0.85f, 0.0f},
                                CourseColors::kDoorGreen);
    parts.Box("Stripe", leaf, {1.0f, 0.12f, 1.1f}, {0.0f, 0.3f, 0.0f}, CourseColors::kStripeWhite);
    parts.Box("Edge", leaf, {0.08f, 1.0f, 1.15f}, {side * 0.48f, 0.0f, 0.0f}, CourseColors::kHazardYellow);
  }
  // A single box covers both leaves and the post: the leaves end at 1.45 + 1.25 = 2.7 m on each
  // side, half of 5.4.
  AddTrigger(root, {5.4f, 1.6f, 0.4f}, {0.0f, 0.85f, 0.0f});
  return root;
}

GameObject* TrapPrefabs::Gyotin(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("Gyotin", parent);
  Frame(root->transform(), parts, kBladeBeam);
  MovingTrapController* blade =
      Blade(root, parts, 2.0f * kCourseHalfWidth - 0.2f, kBladeBeam, {0.0f, kBladeUp, 0.0f}, {0.0f, kBladeDown, 0.0f});
  blade->isFirstDown = true;
  return root;
}

GameObject* TrapPrefabs::GyotinDouble(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("GyotinDouble", parent);
  Frame(root->transform(), parts, kBladeBeam);
  MovingTrapController* halves[2];
  for (int i = 0; i < 2; ++i) {
    // Each blade is centred on its half, at x = -1.5 or 1.5, and is 2.85 m wide, which leaves a
    // slit of 0.15 m between the two.
    const float x = (i == 0 ? -0.5f : 0.5f) * kCourseHalfWidth;
    // Every half needs an object of its own, because Blade adds a rope and a mover to the object
    // it is given. The halves stay at the root's origin; the sideways shift is in the blade
    // positions.
    GameObject* half = GameObject::Create(i == 0 ? "Left" : "Right", root->transform());
    half->SetLayer(Layers::IgnoreRaycast);
    halves[i] = Blade(half, parts, kCourseHalfWidth - 0.15f, kBladeBeam, {x, kBladeUp, 0.0f}, {x, kBladeDown, 0.0f});
  }
  halves[0]->isFirstDown = true;
  // The partners can be linked only after the loop, when both movers exist.
  halves[0]->sideTrap = halves[1];
  halves[1]->sideTrap = halves[0];
  return root;
}

GameObject* TrapPrefabs::WreckingBall(Transform* parent, PartBuilder& parts) {
  GameObject* root = Root("WreckingBall", parent);
  constexpr float kBeam = 6.4f;
  Frame(root->transform(), parts, kBeam);
  // The starting tilt equals the swing's first key, so the ball is already in place before the
  // Animator plays. Hanging straight down, the ball's centre is at 6.3 - 5.1 = 1.2 m and its
  // lowest point at 0.35 m.
  Transform* pivot = PartBuilder::Pivot("Pivot", root->transform(), {0.0f, kBeam - 0.1f, 0.0f}, {0.0f, 0.0f, -55.0f});
  parts.Cylinder("Chain", pivot, 0.06f, 4.4f, {0.0f, -2.2f, 0.0f}, CourseColors::kIron);
  Transform* ball = parts.Sphere("Ball", pivot, 0.85f, {0.0f, -5.1f, 0.0f}, CourseColors::kIron);
  // In the ball's own units, where its radius is 0.5, so 0.515 makes the band stand out slightly.
  parts.Cylinder("Band", ball, 0.515f, 0.12f, Vector3::zero(), CourseColors::kHazardRed);
  ball->gameObject()->SetLayer(Layers::IgnoreRaycast);
  auto* hit = ball->gameObject()->AddComponent<SphereCollider>();
  hit->SetIsTrigger(true);
  ball->gameObject()->AddComponent<TrapColliderHit>();

  root->AddComponent<Animator>()->SetController(SwingController());
  root->AddComponent<WreckingBallController>();
  return root;
}
