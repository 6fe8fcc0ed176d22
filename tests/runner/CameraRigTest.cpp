// The level camera keeps the runner in its view while a knock-back throws the body back down the
// course and while the body drifts forward again, seen through the real runner prefab; and a
// look back shows, for a moment, what happens behind the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RunnerRig.h"
#include "platform/core/Settings.h"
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

namespace {
// Whether the box of a chaser standing at `foot` covers `point` as the camera sees it, nearer to
// the camera than the point. A box reaching behind the camera stands under it, out of a view
// that looks down the course.
bool Covers(const Camera& camera, const Vector3& foot, const Vector3& point) {
  const Vector3 p = camera.WorldToViewportPoint(point);
  float x0 = 2.0f, x1 = -1.0f, y0 = 2.0f, y1 = -1.0f, nearest = 1e9f;
  for (float up : {0.0f, 1.9f}) {
    for (float side : {-0.45f, 0.45f}) {
      for (float depth : {-0.45f, 0.45f}) {
        const Vector3 v = camera.WorldToViewportPoint(foot + Vector3(side, up, depth));
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        nearest = std::min(nearest, v.z);
        if (v.z <= camera.nearClipPlane) return false;
      }
    }
  }
  return nearest < p.z && p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1;
}
}  // namespace

TEST(CameraRigTest, ALookBackEasesOutAndBackKeepsTheRunnerLowAndBringsNoChaserInFront) {
  Screen::SetSize(1080, 1920);
  const struct {
    const char* name;
    // A chaser running this far behind the runner [Units: m; none: 0].
    float chaserBehind;
  } cases[] = {{"an open course", 0.0f}, {"a chaser on the runner's heels", 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerRig rig;
    const Camera* camera = rig.prefab.camera->GetComponent<Camera>();
    CameraRig* cameraRig = rig.prefab.cameraRig;
    rig.prefab.camera->isStartPos = false;
    rig.runner->SetRun();
    rig.Frames(180);
    GameObject* chaser = GameObject::Create("Chaser");
    auto keepUp = [&] { chaser->transform()->SetPosition(rig.body->position() + Vector3(0.0f, -0.4f, -c.chaserBehind)); };
    if (c.chaserBehind > 0.0f) cameraRig->chasers.emplace_back(chaser->transform());
    cameraRig->LookBack(rig.body->position().z - 12.0f);
    std::vector<float> pulls;
    for (int f = 0; f < 200; ++f) {
      keepUp();
      rig.Frames(1);
      keepUp();
      pulls.push_back(cameraRig->lookBack());
      const Vector3 feet = camera->WorldToViewportPoint(rig.body->position() + Vector3(0.0f, -0.4f, 0.0f));
      const Vector3 head = camera->WorldToViewportPoint(rig.body->position() + Vector3(0.0f, 1.2f, 0.0f));
      EXPECT_GE(feet.y, 0.2f) << "frame " << f;
      EXPECT_LE(head.y, 0.8f) << "frame " << f;
      for (Ref<Transform>& chaser : cameraRig->chasers) {
        const Vector3 runner = rig.body->position() + Vector3(0.0f, 0.4f, 0.0f);
        EXPECT_FALSE(Covers(*camera, chaser->position(), runner)) << "frame " << f << ": the chaser hides the runner";
        EXPECT_FALSE(Covers(*camera, chaser->position(), runner + Vector3(0.0f, -0.8f, 6.0f))) << "frame " << f << ": the chaser hides the road ahead";
      }
    }
    const float most = *std::max_element(pulls.begin(), pulls.end());
    if (c.chaserBehind == 0.0f) {
      ASSERT_GT(most, 2.0f) << "no look back";
    }
    if (most <= 0.0f) continue;
    // Out: from nothing to nearly all of it over half a second or more, starting gently.
    const auto firstNear = std::find_if(pulls.begin(), pulls.end(), [&](float p) { return p >= 0.95f * most; });
    EXPECT_GE(firstNear - pulls.begin(), 30);
    EXPECT_LT(pulls.front(), 0.05f * most);
    // Back: from nearly all of it to nearly nothing over half a second or more.
    const auto lastNear = std::find_if(pulls.rbegin(), pulls.rend(), [&](float p) { return p >= 0.95f * most; }).base();
    const auto backNear = std::find_if(lastNear, pulls.end(), [&](float p) { return p <= 0.05f * most; });
    ASSERT_NE(backNear, pulls.end()) << "the camera never came back";
    EXPECT_GE(backNear - lastNear, 30);
  }
}

// Reduced motion makes the same look back gentler: as far, but at most about half as fast from
// one frame to the next.
TEST(CameraRigTest, AReducedMotionLookBackPullsAsFarAtHalfTheSpeed) {
  Screen::SetSize(1080, 1920);
  struct Pull {
    float most = 0.0f, fastest = 0.0f;
  };
  auto pull = [](bool reduced) {
    Settings::Reset();
    Settings::Set("access.reducedMotion", reduced);
    RunnerRig rig;
    CameraRig* cameraRig = rig.prefab.cameraRig;
    rig.prefab.camera->isStartPos = false;
    rig.runner->SetRun();
    rig.Frames(180);
    cameraRig->LookBack(rig.body->position().z - 9.0f);
    Pull p;
    float last = cameraRig->lookBack();
    for (int f = 0; f < 240; ++f) {
      rig.Frames(1);
      p.most = std::max(p.most, cameraRig->lookBack());
      p.fastest = std::max(p.fastest, std::abs(cameraRig->lookBack() - last));
      last = cameraRig->lookBack();
    }
    Settings::Reset();
    return p;
  };
  const Pull normal = pull(false), gentle = pull(true);
  ASSERT_GT(normal.most, 0.5f);
  EXPECT_NEAR(gentle.most, normal.most, 0.25f);
  EXPECT_LT(gentle.fastest, 0.6f * normal.fastest);
}
