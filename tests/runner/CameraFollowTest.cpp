// The level camera's first frame, its glide between poses and the single-instance rule.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "runner/CameraFollow.h"

namespace {
// Builds a camera with fixed start and follow poses and checks where it stands over time and which
// camera holds CameraFollow::Instance. The poses are set inside the PrefabScope, which closes when
// MakeCamera returns, so tests get a fully configured camera. The two instance tests pass a null
// target, as they look at the log and at Instance and not at the movement.
CameraFollow* MakeCamera(Transform* target) {
  auto* go = GameObject::Create("camera");
  PrefabScope scope;
  auto* cam = go->AddComponent<CameraFollow>();
  cam->target = target;
  cam->camStartPos = {0, 4, -6};
  cam->camStartRot = {20, 0, 0};
  cam->camFollowPos = {0, 6, -9};
  cam->camFollowRot = {30, 0, 0};
  cam->smoothSpeed = 5.0f;
  cam->startSmoothSpeed = 5.0f;
  return cam;
}
}  // namespace

TEST(CameraFollowTest, StartsAboveAndTurnedThenGlidesToThePoseAndFollowsSideways) {
  Engine engine;
  auto* body = GameObject::Create("body");
  CameraFollow* cam = MakeCamera(body->transform());
  // A frame of zero length shows the opening pose before any glide: 5 above camStartPos (4 + 5 =
  // 9) and turned by 15 degrees.
  engine.RunFrame(0.0f);
  EXPECT_EQ(cam->transform()->localPosition(), Vector3(0, 9, -6));
  EXPECT_NEAR(cam->transform()->localEulerAngles().y, 15.0f, 1e-3f);

  for (int i = 0; i < 300; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(cam->transform()->localPosition().y, 4.0f, 1e-2f);

  // Clearing isStartPos switches the goal from the start pose to the follow pose. Height and depth
  // then come from camFollowPos, while x comes from the target's 1.5.
  cam->isStartPos = false;
  body->transform()->SetLocalPosition({1.5f, 0, 0});
  for (int i = 0; i < 300; ++i) engine.RunFrame(1.0f / 60.0f);
  Vector3 p = cam->transform()->localPosition();
  EXPECT_NEAR(p.x, 1.5f, 1e-2f);
  EXPECT_NEAR(p.y, 6.0f, 1e-2f);
  EXPECT_NEAR(p.z, -9.0f, 1e-2f);
  EXPECT_NEAR(cam->transform()->localEulerAngles().x, 30.0f, 0.1f);
}

TEST(CameraFollowTest, ASecondCameraLogsAndDoesNotTakeOver) {
  Engine engine;
  CameraFollow* first = MakeCamera(nullptr);
  // The capture starts after the first camera is made, so the error can be put down to the second
  // one.
  LogCapture log;
  MakeCamera(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CameraFollow multiple instance"));
  EXPECT_EQ(CameraFollow::Instance.get(), first);
}

TEST(CameraFollowTest, ANewLevelsCameraTakesOverOnceTheOldOneIsGone) {
  Engine engine;
  CameraFollow* first = MakeCamera(nullptr);
  Object::Destroy(first->gameObject());
  // The frame between Destroy and the next MakeCamera lets the old camera go; the new one must
  // then find Instance free and log no error.
  engine.RunFrame(0.0f);
  LogCapture log;
  CameraFollow* second = MakeCamera(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(CameraFollow::Instance.get(), second);
}
