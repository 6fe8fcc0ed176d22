/*
 * Builds a figure of boxes hung on nested pivots, and a controller whose single state plays a clip
 * computed from sine functions. The clip finds its joints by path, such as
 * Hips/Spine/ArmL/Forearm, so pivot names and nesting in Build, Arm and Leg must match the paths
 * in CheerClip. Spine and legs both hang from Hips, so moving that pivot carries the whole body.
 */
#include "content/crowd/RigidSpectator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/crowd/SpectatorLook.h"
#include "content/runner/PartBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {

using L = SpectatorLook;

// 0.85 + 0.55 + 0.26 = 1.66 m; the hop and crouch are fractions of it.
constexpr float kHeight = L::kLegLength + L::kTorsoLength + L::kHeadSize;
constexpr float kTau = 2.0f * Mathf::PI;
constexpr int kKeys = 24;

// Keys of f over one loop, with slopes taken from f itself so the curve is as smooth as the
// motion it follows. f gets the phase in radians, 0 to 2π over the loop.
AnimationCurve Sampled(const std::function<float(float)>& f) {
  // Writes 25 keys 0.05 s apart, the last at 1.2 s. f must repeat every 2π: the last key then
  // equals the first and the loop closes without a jump, and the slope at the first key may sample
  // a slightly negative phase.
  std::vector<Keyframe> keys;
  const float step = L::kCheerLength / kKeys;
  const float h = step * 0.25f;
  auto at = [&f](float t) { return f(kTau * t / L::kCheerLength); };
  for (int i = 0; i <= kKeys; ++i) {
    const float t = step * static_cast<float>(i);
    // Central difference over 0.0125 s either side, giving the slope per second rather than per
    // radian, as the key times are in seconds.
    const float slope = (at(t + h) - at(t - h)) / (2.0f * h);
    keys.push_back({t, at(t), slope, slope, KeyInterpolation::Smooth});
  }
  return AnimationCurve(std::move(keys));
}

// The baked cheer, joint for joint: arms up and waving, two hops a loop with bent knees
// between, the head tipped up, and a side-step with a sway of the shoulders.
std::shared_ptr<AnimationClip> CheerClip() {
  auto clip = std::make_shared<AnimationClip>("Cheer");
  clip->loop = true;
  // sin(2p) is positive in the first and third quarters of the loop, which gives the two hops;
  // clamping the rest to 0 holds the crouch between them.
  auto hop = [](float p) { return std::max(0.0f, std::sin(2 * p)); };
  // At the peak the hips are at 0.85 + 0.133 = 0.983 m; between hops they sink to 0.85 - 0.05 =
  // 0.80 m.
  clip->SetCurve("Hips", "localPosition.y", Sampled([hop](float p) {
                   return L::kLegLength + 0.08f * kHeight * hop(p) - 0.03f * kHeight * (1 - hop(p));
                 }));
  clip->SetCurve("Hips", "localPosition.x", Sampled([](float p) { return 0.1f * std::sin(p); }));
  clip->SetCurve("Hips", "localEulerAngles.y", Sampled([](float p) { return 12 * std::sin(p); }));
  clip->SetCurve("Hips/Spine/Head", "localEulerAngles.x", AnimationCurve::Constant(0, L::kCheerLength, -15));
  clip->SetCurve("Hips/Spine/ArmL", "localEulerAngles.x", AnimationCurve::Constant(0, L::kCheerLength, -10));
  clip->SetCurve("Hips/Spine/ArmR", "localEulerAngles.x", AnimationCurve::Constant(0, L::kCheerLength, -10));
  // The arms swing 15 degrees about a raised 155, with opposite signs to mirror left and right.
  // The 0.6 rad shift on the right arm keeps them from moving in exact mirror image.
  clip->SetCurve("Hips/Spine/ArmL", "localEulerAngles.z", Sampled([](float p) { return -155 + 15 * std::sin(2 * p); }));
  clip->SetCurve("Hips/Spine/ArmR", "localEulerAngles.z", Sampled([](float p) { return 155 - 15 * std::sin(2 * p + 0.6f); }));
  clip->SetCurve("Hips/Spine/ArmL/Forearm", "localEulerAngles.x", Sampled([](float p) { return -25 + 15 * std::sin(4 * p); }));
  clip->SetCurve("Hips/Spine/ArmR/Forearm", "localEulerAngles.x", Sampled([](float p) { return -25 - 15 * std::sin(4 * p); }));
  // Thigh and shin bend only as hop falls to 0 and straighten at the peak. The shin's 25 degrees
  // is relative to the thigh's -12, leaving the lower leg at 13.
  for (const char* leg : {"Hips/LegL", "Hips/LegR"}) {
    clip->SetCurve(leg, "localEulerAngles.x", Sampled([hop](float p) { return -12 * (1 - hop(p)); }));
    clip->SetCurve(std::string(leg) + "/Shin", "localEulerAngles.x", Sampled([hop](float p) { return 25 * (1 - hop(p)); }));
  }
  return clip;
}

// side is -1 for left and 1 for right; it mirrors the offset and the resting tilt, and picks the
// pivot name the clip looks up.
void Arm(PartBuilder& p, Transform* spine, float side, const Color& shirt) {
  const float half = L::kArmLength * 0.5f;
  Transform* shoulder = PartBuilder::Pivot(side < 0 ? "ArmL" : "ArmR", spine,
                                           {side * (L::kTorsoWidth * 0.5f + L::kArmWidth * 0.6f), L::kTorsoLength * 0.5f, 0},
                                           {0, 0, side * 8.0f});
  // The sleeve is a little longer than half the arm and reaches just past both shoulder and elbow,
  // so no gap opens when the joints turn.
  p.Box("Sleeve", shoulder, {L::kArmWidth, half * 1.1f, L::kArmWidth}, {0, -half * 0.5f, 0}, shirt);
  Transform* forearm = PartBuilder::Pivot("Forearm", shoulder, {0, -half, 0}, {-15, 0, 0});
  // Forearm and hand in one piece of skin.
  p.Box("Hand", forearm, {L::kArmWidth * 0.95f, half * 1.15f, L::kArmWidth * 0.95f}, {0, -half * 0.55f, 0}, L::kSkin);
}

void Leg(PartBuilder& p, Transform* hips, float side) {
  const float half = L::kLegLength * 0.5f;
  const float w = L::kLegWidth;
  Transform* thigh = PartBuilder::Pivot(side < 0 ? "LegL" : "LegR", hips, {side * L::kTorsoWidth * 0.25f, 0, 0});
  p.Box("Thigh", thigh, {w, half * 1.05f, w}, {0, -half * 0.5f, 0}, L::kTrousers);
  Transform* shin = PartBuilder::Pivot("Shin", thigh, {0, -half, 0});
  p.Box("Calf", shin, {w * 0.8f, half, w * 0.8f}, {0, -half * 0.5f, 0}, L::kTrousers);
  // The shoe's underside lies exactly half a leg below the knee, which puts it at the root's
  // origin in the rest pose. The forward shift makes the toe stick out towards +z.
  p.Box("Shoe", shin, {w * 1.1f, w * 0.4f, w * 1.5f}, {0, -half + w * 0.2f, w * 0.25f}, L::kShoes);
}

}  // namespace

std::shared_ptr<const AnimatorController> RigidSpectator::Controller() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Spectator";
    c->AddParameter("Offset", AnimatorControllerParameterType::Float);
    AnimatorControllerLayer& layer = c->AddLayer("Base Layer");
    layer.AddState("Cheer", CheerClip()).cycleOffsetParameter = "Offset";
    return c;
  }();
  return controller;
}

GameObject* RigidSpectator::Build(PartBuilder& p, const Color& shirt, std::shared_ptr<const AnimatorController> controller) {
  GameObject* root = GameObject::Create("Spectator");
  Transform* hips = PartBuilder::Pivot("Hips", root->transform(), {0, L::kLegLength, 0});
  p.Box("Pelvis", hips, {L::kTorsoWidth * 0.9f, L::kTorsoLength * 0.4f, L::kTorsoDepth}, {0, L::kTorsoLength * 0.15f, 0}, L::kTrousers);
  Transform* spine = PartBuilder::Pivot("Spine", hips, {0, L::kTorsoLength * 0.4f, 0});
  p.Box("Shirt", spine, {L::kTorsoWidth, L::kTorsoLength * 0.6f, L::kTorsoDepth * 1.05f}, {0, L::kTorsoLength * 0.3f, 0}, shirt);
  // The panel is centred near the shirt's front face and stands about 1 cm proud of it, so it is
  // not buried in the shirt. The 45% blend matches the baked panel's.
  p.Box("Panel", spine, {L::kTorsoWidth * 0.7f, L::kTorsoLength * 0.5f, L::kTorsoDepth * 0.15f},
        {0, L::kTorsoLength * 0.2f, L::kTorsoDepth * 0.5f}, Color::Lerp(shirt, Color::white(), 0.45f));
  const float h = L::kHeadSize;
  Transform* head = PartBuilder::Pivot("Head", spine, {0, L::kTorsoLength * 0.6f, 0});
  p.Box("Face", head, {h * 0.9f, h, h * 0.85f}, {0, h * 0.5f, 0}, L::kSkin);
  p.Box("Hair", head, {h * 0.96f, h * 0.3f, h * 0.92f}, {0, h * 1.05f, -0.02f}, L::kHair);
  for (float side : {-1.0f, 1.0f}) {
    // The eyes reach 0.47 of the head size forward and the face only 0.425, so they show in front
    // of it.
    p.Box(side < 0 ? "EyeL" : "EyeR", head, {h * 0.14f, h * 0.16f, h * 0.06f}, {side * h * 0.2f, h * 0.6f, h * 0.44f}, L::kPupils);
  }
  for (float side : {-1.0f, 1.0f}) {
    Arm(p, spine, side, shirt);
    Leg(p, hips, side);
  }
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(std::move(controller));
  return root;
}
