// The camera preview tool: Space cycles the main camera through the stored poses, B spins.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "runner/CameraRotate.h"

namespace {
// Drives the preview tool through simulated key taps and compares transforms before and after.
// Space acts on the camera, which the tool is never handed here, while B turns the object that
// carries the tool. Input is shared static state, so it is reset both before and after each test.
// Tests that need poses assign them to the tool themselves; otherwise its pose array stays empty.
struct CameraRotateFixture : ::testing::Test {
  Engine engine;
  Transform* cam = nullptr;
  CameraRotate* tool = nullptr;
  std::vector<Transform*> poses;

  void SetUp() override {
    Input::Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    cam = camGo->transform();
    for (int i = 0; i < 3; ++i) {
      Transform* p = GameObject::Create("Pose")->transform();
      p->SetLocalPosition({1.0f * i, 2.0f, -3.0f});
      p->SetLocalEulerAngles({10.0f * i, 20.0f * i, 0.0f});
      poses.push_back(p);
    }
    tool = GameObject::Create("Preview")->AddComponent<CameraRotate>();
  }
  void TearDown() override { Input::Reset(); }
  // Runs two frames, one with the key going down and one with it coming up, each after its own
  // BeginFrame so that the two changes fall into separate input frames. Whatever a key starts has
  // therefore already run for a moment when Tap returns.
  void Tap(KeyCode key) {
    Input::BeginFrame();
    Input::KeyDown(key);
    engine.RunFrame(1.0f / 60.0f);
    Input::BeginFrame();
    Input::KeyUp(key);
    engine.RunFrame(1.0f / 60.0f);
  }
};
}  // namespace

TEST_F(CameraRotateFixture, SpaceCyclesThroughTheStoredPosesAndWrapsAfterTheLast) {
  tool->cameraStateArray = poses;
  // The first press must apply pose 0, not pose 1, and the fourth wraps back to it.
  for (int press : {0, 1, 2, 0, 1}) {
    Tap(KeyCode::Space);
    EXPECT_EQ(cam->localPosition(), poses[static_cast<size_t>(press)]->localPosition()) << press;
    EXPECT_LT(Quaternion::Angle(cam->localRotation(), poses[static_cast<size_t>(press)]->localRotation()), 1e-3f) << press;
  }
}

TEST_F(CameraRotateFixture, WithoutPosesSpaceLeavesTheCameraAlone) {
  cam->SetLocalPosition({4.0f, 5.0f, 6.0f});
  Tap(KeyCode::Space);
  EXPECT_EQ(cam->localPosition(), Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(tool->m_CameraIndex, 0);
}

TEST_F(CameraRotateFixture, BTogglesASlowSpinAboutTheObjectsOwnUpAxis) {
  tool->transform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});  // tilted: its up is not the world's
  Tap(KeyCode::B);
  // Read after the tap, so the turn made during the tap's own frames is left out and the 60 frames
  // measure one second exactly.
  Quaternion before = tool->transform()->localRotation();
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  Quaternion turned = tool->transform()->localRotation();
  EXPECT_NEAR(Quaternion::Angle(before, turned), 10.0f, 0.05f) << "10 degrees per second";
  // A turn about the object's own up leaves that axis where it was. About the world's up, the 30
  // degree tilt would move its tip by 2 * 0.5 * sin(5 degrees), about 0.087, far beyond the
  // tolerance.
  EXPECT_LT(Vector3::Distance(turned * Vector3::up(), before * Vector3::up()), 1e-4f) << "about its own up axis";
  Tap(KeyCode::B);
  Quaternion stopped = tool->transform()->localRotation();
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(tool->transform()->localRotation(), stopped);
}
