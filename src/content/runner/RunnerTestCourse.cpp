/*
 * Sets up a self-contained scene for the runner: fog and ambient light, a long platform with
 * coloured markers along both edges, a sun, and the runner with its car. The platform and markers
 * are placed relative to the course object, but the runner and car get world positions, so the two
 * agree only while the parent leaves the course at the world origin.
 */
#include "content/runner/RunnerTestCourse.h"

#include "content/runner/PartBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "runner/Player.h"

namespace {
constexpr float kTop = 1.5f;
constexpr float kWidth = 6.0f;
constexpr float kMarkerEvery = 8.0f;
}  // namespace

RunnerPrefab RunnerTestCourse::Build(Transform* parent) {
  // These settings are global, so building the course replaces those of the scene around it.
  RenderSettings::ambientLight = Color(0.50f, 0.52f, 0.60f);
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.78f, 0.88f, 0.98f);
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 110.0f;

  GameObject* course = GameObject::Create("RunnerTestCourse", parent);
  PartBuilder parts;
  // The box is 1 thick and centred 0.5 below kTop, which puts its upper face at 1.5. Along z it
  // runs from -10 to 390, leaving 10 m behind the runner's start.
  Transform* platform = parts.Box("Platform", course->transform(), {kWidth, 1.0f, kLength}, {0.0f, kTop - 0.5f, kLength * 0.5f - 10.0f},
                                  Color::FromBytes(90, 200, 240));
  platform->gameObject()->SetTag("Platform");
  platform->gameObject()->AddComponent<BoxCollider>();
  const Color stripes[] = {Color::FromBytes(255, 120, 60), Color::FromBytes(250, 250, 250)};
  // Stops before z 380: 48 rows, the last at 47 * 8 = 376.
  for (int i = 0; i * kMarkerEvery < kLength - 20.0f; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      // The centre at x 2.8 puts the outer side of the 0.4 wide marker flush with the platform's
      // edge at 3.
      parts.Box("Marker", course->transform(), {0.4f, 0.3f, 2.0f}, {side * (kWidth * 0.5f - 0.2f), kTop + 0.15f, kMarkerEvery * static_cast<float>(i)},
                stripes[i % 2]);
    }
  }

  GameObject* sun = GameObject::Create("Sun", course->transform());
  sun->transform()->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.1f;

  RunnerPrefab runner = BuildRunner(course->transform());
  // The root belongs 0.5 above the surface, since the skins' feet are that far below it.
  runner.player->transform()->SetPosition({0.0f, kTop + 0.5f, 0.0f});
  // Parked across the far end, turned the way the seated runner faces after its car drive.
  runner.car->SetPosition({0.0f, kTop, kLength - 25.0f});
  // Yaw turns the car's forward axis from +z mostly towards -x.
  runner.car->SetEulerAngles({0.0f, -75.0f, 0.0f});
  return runner;
}
