/*
 * Assembles the runner's skins from a table of colours and options, and makes the one animation
 * controller they can share. Build hangs the body parts on named pivots under a "Hips" joint, and
 * the clips find those pivots by path, such as "Hips/LegL", so a pivot renamed on one side must be
 * renamed on the other. Controller writes its clips key by key in code and links them through
 * states and triggers. A caller makes the controller first, then passes it to Build for each skin.
 */
#include "content/runner/RunnerSkins.h"

#include <string>
#include <utility>
#include <vector>

#include "content/runner/PartBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "runner/PlayerAnimatorSub.h"

namespace {

using Look = RunnerSkins::Look;
using Hat = RunnerSkins::Hat;
using Hair = RunnerSkins::Hair;

constexpr Color kPeach = Color::FromBytes(255, 206, 170);
constexpr Color kTan = Color::FromBytes(205, 150, 110);
constexpr Color kInk = Color::FromBytes(30, 30, 36);

// The row number is the skin index. The colours run in the order skin, shirt, pants, shoes, hair,
// hat, eyes, so two swapped colours still compile. A row too many fails to compile, but a row too
// few leaves a null name, which Build would then append to a string.
const Look kLooks[RunnerSkins::kCount] = {
    {"Sprinter", kPeach, Color::FromBytes(235, 50, 50), Color::FromBytes(40, 90, 210), Color::white(), Color::FromBytes(110, 70, 40),
     Color::FromBytes(235, 50, 50), kInk, Hat::Cap, Hair::Short, false},
    {"Ninja", kTan, Color::FromBytes(40, 40, 48), Color::FromBytes(40, 40, 48), kInk, kInk, Color::FromBytes(230, 30, 40), kInk,
     Hat::Headband, Hair::Short, false},
    {"Chef", kPeach, Color::white(), Color::FromBytes(70, 70, 80), kInk, kInk, Color::white(), kInk, Hat::ChefHat, Hair::Short, false},
    {"Punk", kPeach, Color::FromBytes(150, 60, 220), kInk, Color::FromBytes(240, 40, 60), Color::FromBytes(60, 230, 90),
     Color::FromBytes(60, 230, 90), kInk, Hat::None, Hair::Mohawk, false},
    {"Hiker", kTan, Color::FromBytes(255, 140, 30), Color::FromBytes(100, 120, 50), Color::FromBytes(90, 60, 40),
     Color::FromBytes(240, 200, 90), Color::FromBytes(40, 170, 90), kInk, Hat::Beanie, Hair::Short, true},
    {"Queen", kPeach, Color::FromBytes(255, 110, 180), Color::FromBytes(255, 110, 180), Color::white(), Color::FromBytes(250, 215, 60),
     Color::FromBytes(255, 200, 0), kInk, Hat::Crown, Hair::Long, false},
    {"Robot", Color::FromBytes(200, 205, 215), Color::FromBytes(90, 140, 200), Color::FromBytes(120, 125, 140), kInk, kInk,
     Color::FromBytes(255, 60, 60), Color::FromBytes(40, 240, 255), Hat::Antenna, Hair::None, true},
    // A teal coat, so the pirate never reads as the chef in white.
    {"Pirate", kTan, Color::FromBytes(30, 125, 135), Color::FromBytes(110, 70, 40), kInk, kInk, kInk, kInk, Hat::PirateHat, Hair::Long,
     false},
};

// Offsets here and in AddHat are from the head pivot, which sits below the face: the face sphere
// spans y -0.02 to 0.36. Short hair spans 0.26 to 0.38, so it caps the sphere and shows 0.02 above
// it.
void AddHair(PartBuilder& p, Transform* head, const Look& look) {
  switch (look.hairKind) {
    case Hair::None: break;
    case Hair::Short: p.Box("Hair", head, {0.40f, 0.12f, 0.40f}, {0.0f, 0.32f, -0.02f}, look.hair); break;
    case Hair::Mohawk: p.Box("Mohawk", head, {0.08f, 0.22f, 0.40f}, {0.0f, 0.42f, -0.02f}, look.hair); break;
    case Hair::Long:
      p.Box("Hair", head, {0.42f, 0.12f, 0.42f}, {0.0f, 0.32f, -0.02f}, look.hair);
      p.Box("HairBack", head, {0.40f, 0.42f, 0.10f}, {0.0f, 0.10f, -0.19f}, look.hair);
      break;
  }
}

void AddHat(PartBuilder& p, Transform* head, const Look& look) {
  const Color c = look.hat;
  switch (look.hatKind) {
    case Hat::None: break;
    case Hat::Cap:
      p.Box("Cap", head, {0.42f, 0.14f, 0.42f}, {0.0f, 0.36f, 0.0f}, c);
      p.Box("Visor", head, {0.34f, 0.04f, 0.20f}, {0.0f, 0.30f, 0.26f}, c);
      break;
    case Hat::ChefHat:
      p.Cylinder("HatBand", head, 0.2f, 0.12f, {0.0f, 0.36f, 0.0f}, c);
      p.Sphere("HatTop", head, 0.24f, {0.0f, 0.56f, 0.0f}, c, {1.0f, 0.8f, 1.0f});
      break;
    case Hat::Crown:
      p.Cylinder("Crown", head, 0.15f, 0.1f, {0.0f, 0.40f, 0.0f}, c);
      // The spikes start at y 0.44, sunk 0.01 into the band that ends at 0.45, so no gap shows.
      // Their outer faces reach 0.135 from the axis, inside the band's radius of 0.15.
      for (Vector3 at : {Vector3(0.11f, 0.49f, 0.0f), Vector3(-0.11f, 0.49f, 0.0f), Vector3(0.0f, 0.49f, 0.11f), Vector3(0.0f, 0.49f, -0.11f)}) {
        p.Box("Spike", head, {0.05f, 0.10f, 0.05f}, at, c);
      }
      break;
    case Hat::Headband:
      p.Box("Headband", head, {0.40f, 0.07f, 0.40f}, {0.0f, 0.26f, 0.0f}, c);
      p.Box("Knot", head, {0.06f, 0.05f, 0.20f}, {0.06f, 0.24f, -0.26f}, c, {0.0f, 20.0f, 0.0f});
      break;
    case Hat::PirateHat:
      p.Box("Brim", head, {0.56f, 0.05f, 0.34f}, {0.0f, 0.34f, 0.0f}, c);
      p.Box("Crown", head, {0.36f, 0.16f, 0.26f}, {0.0f, 0.43f, 0.0f}, c);
      p.Box("Skull", head, {0.08f, 0.08f, 0.02f}, {0.0f, 0.44f, 0.14f}, Color::white());
      // The patch must stay in front of the eye that AddFace draws on the +x side: its front is at
      // z 0.195, the pupil's at 0.192. Moving the eyes forward means moving the patch too.
      p.Box("EyePatch", head, {0.09f, 0.09f, 0.03f}, {0.07f, 0.20f, 0.18f}, kInk);
      break;
    case Hat::Antenna:
      p.Cylinder("Antenna", head, 0.02f, 0.22f, {0.0f, 0.44f, 0.0f}, Color::FromBytes(150, 150, 160));
      p.Sphere("AntennaTip", head, 0.05f, {0.0f, 0.57f, 0.0f}, c);
      break;
    case Hat::Beanie:
      p.Sphere("Beanie", head, 0.21f, {0.0f, 0.30f, -0.01f}, c, {1.0f, 0.75f, 1.0f});
      p.Sphere("Pompom", head, 0.06f, {0.0f, 0.46f, 0.0f}, Color::white());
      break;
  }
}

// The pivot is the joint, and the box is lowered by half its length so that its top end sits
// there; turning the pivot then swings the limb from the shoulder or hip instead of about its
// middle. `endRadius` is read only for hands; a foot has a fixed shoe size.
Transform* Limb(PartBuilder& p, const std::string& name, Transform* hips, const Vector3& joint, const Vector3& size, const Color& color,
                float endRadius, const Color& endColor, bool foot) {
  Transform* pivot = PartBuilder::Pivot(name, hips, joint);
  p.Box(name + "Mesh", pivot, size, {0.0f, -size.y * 0.5f, 0.0f}, color);
  if (foot) p.Box(name + "Shoe", pivot, {0.18f, 0.09f, 0.28f}, {0.0f, -size.y - 0.05f, 0.04f}, endColor);
  else p.Sphere(name + "Hand", pivot, endRadius, {0.0f, -size.y - 0.02f, 0.0f}, endColor);
  return pivot;
}

// ---- Clips -----------------------------------------------------------------------------------

using Keys = std::vector<std::pair<float, float>>;

// Flat tangents at every key: swings ease in and out of their extremes.
AnimationCurve Curve(const Keys& keys) {
  std::vector<Keyframe> frames;
  for (const auto& [t, v] : keys) frames.push_back({t, v, 0.0f, 0.0f, KeyInterpolation::Smooth});
  return AnimationCurve(std::move(frames));
}

// The pose channels every clip drives, so no clip leaves another's pose behind.
struct Pose {
  // Each pair is a time in seconds and a value: `hipsY` is a height in metres above the skin's
  // origin, the others are angles in degrees. `armSpread` is the left arm's roll; MakeClip derives
  // the right arm's from it.
  Keys hipsY, hipsPitch, legL, legR, armL, armR, armSpread;
};

// Turns a pose into eight curves. The paths start below the skin object that carries the Animator
// and must match the pivot names given in Build.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, bool loop, const Pose& pose) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->loop = loop;
  clip->SetCurve("Hips", "localPosition.y", Curve(pose.hipsY));
  clip->SetCurve("Hips", "localEulerAngles.x", Curve(pose.hipsPitch));
  clip->SetCurve("Hips/LegL", "localEulerAngles.x", Curve(pose.legL));
  clip->SetCurve("Hips/LegR", "localEulerAngles.x", Curve(pose.legR));
  clip->SetCurve("Hips/ArmL", "localEulerAngles.x", Curve(pose.armL));
  clip->SetCurve("Hips/ArmR", "localEulerAngles.x", Curve(pose.armR));
  AnimationCurve spread = Curve(pose.armSpread);
  clip->SetCurve("Hips/ArmL", "localEulerAngles.z", spread);
  std::vector<Keyframe> mirrored = spread.keys();
  // Only the values change sign: the tangents are zero, so they need no flipping. A left roll of
  // 70 becomes -70 on the right.
  for (Keyframe& k : mirrored) k.value = -k.value;
  clip->SetCurve("Hips/ArmR", "localEulerAngles.z", AnimationCurve(std::move(mirrored)));
  return clip;
}

// Rest height of the hips, used by Build and as the base of the clips' height keys. It follows
// from the leg: joint 0.04 below the hips, leg 0.72, shoe sole 0.095 lower, 0.855 in all, which
// puts the soles at about y 0. Change the leg length and this must change with it.
constexpr float kHipsHeight = 0.85f;

}  // namespace

// Each call builds a new controller with new clips, so call it once and hand the result to all
// skins, as AddBody does.
std::shared_ptr<const AnimatorController> RunnerSkins::Controller() {
  // Positive pitch swings a hanging limb backwards and tips the hips forwards.
  auto idle = MakeClip("Idle", true,
                       {{{0.0f, kHipsHeight}, {0.6f, kHipsHeight - 0.02f}, {1.2f, kHipsHeight}},
                        {{0.0f, 0.0f}, {1.2f, 0.0f}},
                        {{0.0f, 0.0f}, {1.2f, 0.0f}},
                        {{0.0f, 0.0f}, {1.2f, 0.0f}},
                        {{0.0f, 0.0f}, {0.6f, -4.0f}, {1.2f, 0.0f}},
                        {{0.0f, 0.0f}, {0.6f, 4.0f}, {1.2f, 0.0f}},
                        {{0.0f, 6.0f}, {0.6f, 9.0f}, {1.2f, 6.0f}}});
  // One stride lasts 0.5 s. The legs swing half a stride apart and each arm goes against the leg
  // on its side: at 0 s the left leg is forward at -45 while the left arm is back at 50. The hips
  // rise twice, once per step. First and last keys are equal so that the loop closes without a
  // jerk.
  auto run = MakeClip("Run", true,
                      {{{0.0f, kHipsHeight}, {0.125f, kHipsHeight + 0.07f}, {0.25f, kHipsHeight}, {0.375f, kHipsHeight + 0.07f},
                        {0.5f, kHipsHeight}},
                       {{0.0f, 12.0f}, {0.5f, 12.0f}},
                       {{0.0f, -45.0f}, {0.25f, 40.0f}, {0.5f, -45.0f}},
                       {{0.0f, 40.0f}, {0.25f, -45.0f}, {0.5f, 40.0f}},
                       {{0.0f, 50.0f}, {0.25f, -55.0f}, {0.5f, 50.0f}},
                       {{0.0f, -55.0f}, {0.25f, 50.0f}, {0.5f, -55.0f}},
                       {{0.0f, 8.0f}, {0.5f, 8.0f}}});
  // Starts from the run's forward lean of 12 and ends at -88, flat on the back with the hips down
  // at 0.25. The state has no transition of its own, so the body stays down until another trigger
  // fires.
  auto dead = MakeClip("Dead", false,
                       {{{0.0f, kHipsHeight}, {0.15f, kHipsHeight + 0.15f}, {0.6f, 0.25f}},
                        {{0.0f, 12.0f}, {0.6f, -88.0f}},
                        {{0.0f, 0.0f}, {0.6f, -15.0f}},
                        {{0.0f, 0.0f}, {0.6f, 10.0f}},
                        {{0.0f, 0.0f}, {0.6f, -30.0f}},
                        {{0.0f, 0.0f}, {0.6f, -30.0f}},
                        {{0.0f, 8.0f}, {0.6f, 70.0f}}});
  // Hip height, lean and arm spread begin and end on the values of the run's first key (0.85, 12
  // and 8), which keeps the blend back into "Run" small.
  auto jump = MakeClip("Jump", false,
                       {{{0.0f, kHipsHeight}, {0.35f, kHipsHeight + 0.1f}, {0.7f, kHipsHeight}},
                        {{0.0f, 12.0f}, {0.35f, 25.0f}, {0.7f, 12.0f}},
                        {{0.0f, 0.0f}, {0.3f, -80.0f}, {0.7f, 0.0f}},
                        {{0.0f, 0.0f}, {0.3f, -70.0f}, {0.7f, 0.0f}},
                        {{0.0f, 0.0f}, {0.3f, -150.0f}, {0.7f, 0.0f}},
                        {{0.0f, 0.0f}, {0.3f, -150.0f}, {0.7f, 0.0f}},
                        {{0.0f, 8.0f}, {0.3f, 30.0f}, {0.7f, 8.0f}}});
  // A leap up onto the seat, then seated with the hands on the wheel.
  auto car = MakeClip("Car", false,
                      {{{0.0f, kHipsHeight}, {0.4f, kHipsHeight + 0.15f}, {0.9f, kHipsHeight}, {1.6f, kHipsHeight - 0.25f}},
                       {{0.0f, 0.0f}, {0.4f, 20.0f}, {1.6f, -5.0f}},
                       {{0.0f, 0.0f}, {0.4f, -70.0f}, {1.6f, -85.0f}},
                       {{0.0f, 0.0f}, {0.4f, -60.0f}, {1.6f, -85.0f}},
                       {{0.0f, 0.0f}, {0.4f, -160.0f}, {1.6f, -70.0f}},
                       {{0.0f, 0.0f}, {0.4f, -160.0f}, {1.6f, -70.0f}},
                       {{0.0f, 8.0f}, {0.4f, 25.0f}, {1.6f, 5.0f}}});
  // The last pose key is at 1.6 s and the event at 2.0 s, so the runner has been settled in the
  // seat for 0.4 s. Keep the seated pose finished before the event if either time changes.
  car->AddEvent(kDriveCarTime, "DriveCar");

  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Runner";
  // Each trigger has the same name as the state it starts, and the loop below relies on that by
  // using one string for both. A new triggered state needs its name in both lists.
  for (const char* trigger : {"Dead", "Jump", "Car"}) controller->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
  AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
  layer.defaultState = "Idle";
  layer.AddState("Idle", idle);
  layer.AddState("Run", run);
  layer.AddState("Dead", dead);
  // The only state with a way out of its own: once the jump has played, it blends into "Run" with
  // no trigger. No trigger leads to "Run" directly.
  layer.AddState("Jump", jump).AddTransition("Run").ExitTime(1.0f).Duration(0.1f);
  layer.AddState("Car", car);
  // Linked from any state, so a death or the car leap can cut into a jump midway instead of
  // waiting for it to end.
  for (const char* trigger : {"Dead", "Jump", "Car"}) {
    layer.AddAnyStateTransition(trigger).When(AnimatorConditionMode::If, trigger).Duration(0.1f);
  }
  return controller;
}

namespace {
// A cheerful face drawn on the head's sphere: whites with pupils looking ahead, brows tilted up
// at the middle, and a smile whose corners rise. Each part stands a hair proud of the sphere.
void AddFace(PartBuilder& p, Transform* head, const RunnerSkins::Look& look) {
  const Color white = Color::FromBytes(250, 250, 245);
  const Color mouth = Color::FromBytes(120, 30, 40);
  // Keeps 65% of the hair colour and mixes in black. A skin without hair still needs a sensible
  // `hair` colour, as the robot does, because its brows are made from it.
  const Color brow = Color::Lerp(look.hair, Color::black(), 0.35f);
  // `side` mirrors both the x offset and the roll, so one set of numbers serves both halves of the
  // face; "L" is at negative x.
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0.0f ? "L" : "R";
    // The sphere's surface is at about z 0.177 here and the front of the white at 0.182, so 0.005
    // shows. A larger head radius would swallow the face unless these depths grow as well.
    p.Box(std::string("EyeWhite") + s, head, {0.08f, 0.08f, 0.02f}, {0.068f * side, 0.185f, 0.172f}, white);
    // Its front, at 0.192, is 0.01 ahead of the white, which keeps the two from flickering through
    // each other.
    p.Box(std::string("Eye") + s, head, {0.045f, 0.055f, 0.02f}, {0.062f * side, 0.18f, 0.182f}, look.eyes);
    p.Box(std::string("Brow") + s, head, {0.09f, 0.026f, 0.02f}, {0.07f * side, 0.24f, 0.162f}, brow, {0.0f, 0.0f, -10.0f * side});
    p.Box(std::string("MouthCorner") + s, head, {0.032f, 0.022f, 0.02f}, {0.046f * side, 0.108f, 0.171f}, mouth, {0.0f, 0.0f, 30.0f * side});
  }
  p.Box("Mouth", head, {0.075f, 0.024f, 0.02f}, {0.0f, 0.1f, 0.175f}, mouth);
}
}  // namespace

// The index is not checked, so it must be within range. The reference points into the constant
// table and stays valid while the program runs.
const RunnerSkins::Look& RunnerSkins::LookOf(int index) { return kLooks[index]; }

// The caller owns the range check on `index` here too. The skin's origin is at the soles, so
// AddBody lowers the whole object to put the feet on the ground.
GameObject* RunnerSkins::Build(int index, Transform* parent, PartBuilder& p, std::shared_ptr<const AnimatorController> controller) {
  const Look& look = kLooks[index];
  GameObject* skin = GameObject::Create(std::string("Skin_") + look.name, parent);
  // All body parts hang below this joint, so the clips move and tip the whole figure by driving it
  // alone.
  Transform* hips = PartBuilder::Pivot("Hips", skin->transform(), {0.0f, kHipsHeight, 0.0f});
  p.Box("Pelvis", hips, {0.42f, 0.16f, 0.24f}, Vector3::zero(), look.pants);
  p.Box("Torso", hips, {0.44f, 0.52f, 0.26f}, {0.0f, 0.33f, 0.0f}, look.shirt);
  if (look.backpack) {
    p.Box("Backpack", hips, {0.36f, 0.44f, 0.18f}, {0.0f, 0.34f, -0.21f}, Color::FromBytes(130, 80, 40));
    // The flap is 0.01 wider and deeper than the pack, so its sides stand 0.005 outside and do not
    // share a plane with the pack's.
    p.Box("BackpackFlap", hips, {0.37f, 0.12f, 0.19f}, {0.0f, 0.52f, -0.21f}, look.hat);
  }

  // No clip drives the head; it rides with the hips, and the face, hair and hat go with it.
  Transform* head = PartBuilder::Pivot("Head", hips, {0.0f, 0.62f, 0.0f});
  p.Sphere("Face", head, 0.19f, {0.0f, 0.17f, 0.0f}, look.skin);
  AddFace(p, head, look);
  AddHair(p, head, look);
  AddHat(p, head, look);

  // The arm's inner side is at 0.225 from the middle and the torso's at 0.22, a gap of 0.005 that
  // keeps a hanging arm from cutting into the shirt.
  Limb(p, "ArmL", hips, {-0.29f, 0.54f, 0.0f}, {0.13f, 0.48f, 0.14f}, look.shirt, 0.07f, look.skin, false);
  Limb(p, "ArmR", hips, {0.29f, 0.54f, 0.0f}, {0.13f, 0.48f, 0.14f}, look.shirt, 0.07f, look.skin, false);
  Limb(p, "LegL", hips, {-0.11f, -0.04f, 0.0f}, {0.16f, 0.72f, 0.18f}, look.pants, 0.0f, look.shoes, true);
  Limb(p, "LegR", hips, {0.11f, -0.04f, 0.0f}, {0.16f, 0.72f, 0.18f}, look.pants, 0.0f, look.shoes, true);

  auto* animator = skin->AddComponent<Animator>();
  animator->SetController(std::move(controller));
  // AddBody fetches this component from the returned object to set its car, so it must sit on the
  // skin object itself and not on a child.
  skin->AddComponent<PlayerAnimatorSub>();
  return skin;
}
