// The human-like player's eyes and hand on a small course: a bar standing along the lane ahead
// of the runner is dodged when the camera shows it, and not when the camera cannot see it
// (turned away, or with the bar past its far plane); a dodge comes a reaction late.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/CourseSight.h"
#include "autoplay/HumanFinger.h"
#include "autoplay/LaneChooser.h"
#include "content/course/TrapPrefabs.h"
#include "course/CourseRig.h"
#include "course/RotatingTrapController.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct LaneAhead {
  CourseRig rig;
  Player* runner = nullptr;
  Camera* camera = nullptr;

  // The bar's post on the runner's line, its arms along the course, standing still.
  explicit LaneAhead(float cameraYaw, float farPlane) {
    {
      PrefabScope scope;
      GameObject* bar = TrapPrefabs::Rotator(nullptr, rig.parts);
      bar->GetComponent<RotatingTrapController>()->SetRotationSpeed(0.0f);
      bar->transform()->SetPosition({0.0f, 0.0f, 8.0f});
      bar->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }
    runner = rig.AddRunner({0.0f, CourseRig::kRunnerHeight, 0.0f});
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0.0f, 4.0f, -6.0f});
    camera->transform()->SetRotation(Quaternion::Euler(15.0f, cameraYaw, 0.0f));
    camera->farClipPlane = farPlane;
    rig.Frames(2);
  }

  // Where the hand has the runner aim after `seconds` of watching, and when it first left the
  // middle [Units: m, s; -1: never].
  std::pair<float, float> Watch(float seconds) {
    CourseSight sight;
    sight.camera = camera;
    sight.Begin(runner, {}, nullptr);
    LaneChooser lanes;
    HumanFinger finger;
    finger.Reset(0.0f);
    float aim = 0.0f, left = -1.0f;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      const float wanted = lanes.Choose(0.0f, 0.0f, sight.Sweeps(), sight.Traps(), sight.Chasers(), sight.Keys());
      aim = finger.Follow(t, wanted, kFrame);
      if (left < 0.0f && std::fabs(aim) > 0.05f) left = t;
    }
    return {aim, left};
  }
};
}  // namespace

TEST(HumanSightTest, DodgesOnlyWhatTheCameraShows) {
  struct Case {
    const char* what;
    float cameraYaw;
    float farPlane;
    bool dodges;
  };
  const Case cases[] = {
      {"the camera looks down the course", 0.0f, 1000.0f, true},
      {"the camera looks back", 180.0f, 1000.0f, false},
      {"the bar lies past the far plane", 0.0f, 10.0f, false},
  };
  for (const Case& c : cases) {
    LaneAhead scene(c.cameraYaw, c.farPlane);
    const auto [aim, left] = scene.Watch(1.0f);
    EXPECT_EQ(std::fabs(aim) > 0.5f, c.dodges) << c.what << ": aims at " << aim;
    if (c.dodges) {
      EXPECT_GE(left, HumanFinger{}.reactionTime) << c.what << ": the hand moves a reaction after the eyes";
    }
  }
}
