// The level camera keeps the runner in its view while a knock-back throws the body back down the
// course and while the body drifts forward again, seen through the real runner prefab.
#include <gtest/gtest.h>

#include "RunnerRig.h"
#include "platform/render/Camera.h"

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
