/*
 * Assembles the car from builder parts and gives it an Animator with a clip made in code. Build
 * hangs all parts on a "Chassis" pivot, and the clip moves that pivot and spins the four wheel
 * pivots, while the car's root stays where the caller put it. The clip finds its targets by path
 * from the root, so the pivot names in Build and the paths in DriveController must agree.
 */
#include "content/runner/RunnerCar.h"

#include <memory>
#include <string>

#include "content/runner/PartBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {
constexpr float kDriveTime = 4.0f;
constexpr float kWheelRadius = 0.35f;

struct WheelSpot {
  const char* name;
  Vector3 at;
};
// Both the clip and the model read this table, which keeps the wheel names in step. Each centre is
// one wheel radius up, so the tyres touch y 0.
const WheelSpot kWheels[] = {{"WheelFL", {-0.85f, kWheelRadius, 1.3f}},
                             {"WheelFR", {0.85f, kWheelRadius, 1.3f}},
                             {"WheelBL", {-0.85f, kWheelRadius, -0.8f}},
                             {"WheelBR", {0.85f, kWheelRadius, -0.8f}}};

std::shared_ptr<const AnimatorController> DriveController() {
  // The end slope is twice the mean speed, 2 * 60 / 4 = 30 m/s, and the start slope is 0. Cubic
  // interpolation then gives even acceleration: 15 m after 2 s, 60 m after 4 s.
  auto drive = std::make_shared<AnimationClip>("Drive");
  // Pulls away slowly, then speeds up.
  drive->SetCurve("Chassis", "localPosition.z",
                  AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {kDriveTime, RunnerCar::kDriveDistance, 2.0f * RunnerCar::kDriveDistance / kDriveTime, 0.0f}}));
  // Rolling without slipping: one turn per 2πr of travel, at the mean speed.
  float turns = RunnerCar::kDriveDistance / (2.0f * Mathf::PI * kWheelRadius);
  for (const WheelSpot& w : kWheels) {
    // 60 m at radius 0.35 is about 27.3 turns, or some 9822 degrees.
    drive->SetCurve(std::string("Chassis/") + w.name, "localEulerAngles.x",
                    AnimationCurve::Linear(0.0f, 0.0f, kDriveTime, 360.0f * turns));
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Car";
  controller->AddParameter("Action", AnimatorControllerParameterType::Trigger);
  AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
  // Without a clip, "Idle" leaves the chassis alone. "Drive" has no transition out, so the car
  // drives off once.
  layer.AddState("Idle", nullptr).AddTransition("Drive").When(AnimatorConditionMode::If, "Action");
  layer.AddState("Drive", drive);
  return controller;
}
}  // namespace

Transform* RunnerCar::Build(Transform* parent, PartBuilder& p) {
  GameObject* car = GameObject::Create("Car", parent);
  // Has to be created before any other child of the car, since it is found as child 0.
  Transform* chassis = PartBuilder::Pivot("Chassis", car->transform(), Vector3::zero());
  const Color paint = Color::FromBytes(250, 200, 20);
  const Color glass = Color::FromBytes(150, 215, 255);
  const Color dark = Color::FromBytes(35, 35, 40);
  p.Box("Body", chassis, {1.6f, 0.5f, 3.2f}, {0.0f, 0.45f, 0.3f}, paint);
  p.Box("Hood", chassis, {1.5f, 0.12f, 1.0f}, {0.0f, 0.74f, 1.35f}, paint);
  p.Box("Windscreen", chassis, {1.4f, 0.4f, 0.05f}, {0.0f, 0.95f, 0.8f}, glass, {-20.0f, 0.0f, 0.0f});
  p.Box("WindowL", chassis, {0.05f, 0.22f, 0.6f}, {-0.78f, 0.82f, 0.35f}, glass);
  p.Box("WindowR", chassis, {0.05f, 0.22f, 0.6f}, {0.78f, 0.82f, 0.35f}, glass);
  p.Cylinder("SteeringWheel", chassis, 0.16f, 0.04f, {0.0f, 0.88f, 0.55f}, dark, {-60.0f, 0.0f, 0.0f});
  p.Box("Seat", chassis, {0.7f, 0.6f, 0.2f}, {0.0f, 0.75f, -0.35f}, Color::FromBytes(200, 60, 40));
  for (float x : {-0.5f, 0.5f}) {
    p.Box("Headlight", chassis, {0.28f, 0.14f, 0.05f}, {x, 0.5f, 1.91f}, Color::FromBytes(255, 250, 200));
    p.Box("TailLight", chassis, {0.28f, 0.14f, 0.05f}, {x, 0.5f, -1.31f}, Color::FromBytes(230, 30, 30));
  }
  for (const WheelSpot& w : kWheels) {
    Transform* wheel = PartBuilder::Pivot(w.name, chassis, w.at);
    // Turning the cylinder by 90 degrees about z lays its axis along x. The tilt sits on the
    // child, so the clip can roll the wheel pivot about x without disturbing it.
    p.Cylinder("Tyre", wheel, kWheelRadius, 0.25f, Vector3::zero(), dark, {0.0f, 0.0f, 90.0f});
    p.Cylinder("Hub", wheel, 0.15f, 0.27f, Vector3::zero(), Color::FromBytes(200, 200, 210), {0.0f, 0.0f, 90.0f});
  }
  car->AddComponent<Animator>()->SetController(DriveController());
  return car->transform();
}
