// The level camera keeps the runner in its view while a knock-back throws the body back down the
// course and while the body drifts forward again, seen through the real runner prefab; and a
// look back shows, for a moment, what happens behind the runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerRig.h"
#include "platform/render/Camera.h"
#include "runner/CameraRig.h"

namespace {
struct KnockBacks {
  const char* name;
  /// Where across the lane the runner is when hit [Units: m, body local x].
  float x;
  /// How many knock-backs in a row, and the frames between them.
  int count;
  int apart;
};

const KnockBacks kCases[] = {
    {"one from the middle", 0.0f, 1, 0},
    {"one from the lane's edge", 2.0f, 1, 0},
    // A runner that never steers meets the same turning arm again right after its push.
    {"three in a row", 0.0f, 3, 20},
};
}  // namespace

TEST(CameraRigTest, TheRunnerStaysInViewDuringAndAfterKnockBacks) {
  Screen::SetSize(1080, 1920);
  for (const KnockBacks& c : kCases) {
    SCOPED_TRACE(c.name);
    RunnerRig rig;
    const Camera* camera = rig.prefab.camera->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    rig.prefab.camera->isStartPos = false;
    rig.runner->SetRun();
    rig.body->SetLocalPosition({c.x, 0.0f, 0.0f});
    rig.Frames(180);  // the camera settles behind the running runner

    // Feet and head, for every frame from the first push to 4 s after the last.
    int worst = -1;
    float lowest = 1.0f;
    const int frames = c.count * c.apart + 240;
    for (int f = 0; f < frames; ++f) {
      if (f % std::max(1, c.apart) == 0 && f / std::max(1, c.apart) < c.count) rig.runner->SetBack(1.0f);
      rig.Frames(1);
      for (float up : {-0.4f, 1.2f}) {
        const Vector3 v = camera->WorldToViewportPoint(rig.body->position() + Vector3(0.0f, up, 0.0f));
        ASSERT_GT(v.z, camera->nearClipPlane) << "frame " << f;
        EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f) << "frame " << f << ": x " << v.x;
        if (v.y < lowest) {
          lowest = v.y;
          worst = f;
        }
      }
    }
    EXPECT_GT(lowest, 0.02f) << "the runner left the bottom of the view at frame " << worst;
    EXPECT_LT(rig.body->localPosition().z, 0.0f) << "the body is still drifting forward: the check covered the drift";
  }
}

TEST(CameraRigTest, ALookBackShowsAPointBehindTheRunnerForAMomentAndKeepsTheRunnerInView) {
  Screen::SetSize(1080, 1920);
  RunnerRig rig;
  const Camera* camera = rig.prefab.camera->GetComponent<Camera>();
  CameraRig* cameraRig = rig.prefab.cameraRig;
  ASSERT_NE(cameraRig, nullptr);
  rig.prefab.camera->isStartPos = false;
  rig.runner->SetRun();
  rig.Frames(180);
  auto inView = [&](const Vector3& p) {
    const Vector3 v = camera->WorldToViewportPoint(p);
    return v.z > camera->nearClipPlane && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
  };
  const struct {
    const char* name;
    float behind;  // of the runner [Units: m]
    bool pulls;
  } cases[] = {{"just behind, already in view", 2.0f, false}, {"a trap's length behind", 9.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 knockedOut = rig.body->position() - Vector3(0.0f, 0.5f, c.behind);
    cameraRig->LookBack(knockedOut.z);
    bool seen = false;
    float most = 0.0f;
    for (int f = 0; f < 60; ++f) {
      rig.Frames(1);
      seen = seen || inView(knockedOut);
      most = std::max(most, cameraRig->lookBack());
      EXPECT_TRUE(inView(rig.body->position())) << "frame " << f;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(most > 0.5f, c.pulls);
    rig.Frames(180);
    EXPECT_LT(cameraRig->lookBack(), 0.05f) << "the camera comes back behind the runner";
  }
}
