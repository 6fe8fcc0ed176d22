// Frames drawn between two simulation steps show what moved in between: smooth motion at any
// display rate, a camera that follows without shaking, and no smear when something jumps.
#include "GlFixture.h"
#include "platform/app/FramePacing.h"
#include "platform/app/StepClock.h"
#include "platform/core/Behaviour.h"
#include "platform/render/RenderSystem.h"

namespace {
// Moves its object along +x by a fixed distance every step.
class Slide final : public Behaviour {
 public:
  float perStep = 0.1f;  ///< [Units: m]
  void Update() override { transform()->SetPosition(transform()->position() + Vector3(perStep, 0, 0)); }
};

class InterpolationTest : public GlFixture {
 protected:
  void Step() { engine().Step(1.0f / 60.0f); }
  RenderSystem& system() { return engine().System<RenderSystem>(); }
  // The leftmost lit column of the middle row.
  int LeftEdge() {
    for (int x = 0; x < kWidth; ++x) {
      if (Pixel(x, kHeight / 2).luminance() > 128) return x;
    }
    return -1;
  }
};

TEST_F(InterpolationTest, At144HertzEveryFrameDrawsTheRunnerFurtherOn) {
  MakeCamera({0, 0, -10}, Vector3::zero());
  MeshRenderer* box = MakeRenderer(Primitives::Box(), Unlit(Color::white()), Vector3::zero());
  box->gameObject()->AddComponent<Slide>();
  FramePacing display(144, 0.0f, 1);
  StepClock clock;
  float last = -1e9f;
  int steps = 0;
  for (int frame = 0; frame < 144; ++frame) {
    const StepClock::Plan plan = clock.Advance(display.Next(), 0.0);
    for (int i = 0; i < plan.steps; ++i, ++steps) Step();
    if (steps < 2) continue;  // the first step has no step before it to come from
    RenderPose::alpha = plan.alpha;
    const float x = box->RenderMatrix(system().step())[3].x;
    EXPECT_GT(x, last) << "frame " << frame << " drew the box where the frame before did";
    EXPECT_LE(x, box->transform()->position().x);
    last = x;
  }
}

TEST_F(InterpolationTest, AFrameBetweenStepsDrawsBetweenTheirPlaces) {
  struct Case {
    const char* name;
    bool cameraFollows;
    float perStep;  // [Units: m]
    float shift;    // expected move of the edge from alpha 0 to alpha 1 [Units: share of the full step's move]
  };
  const Case cases[] = {
      {"a box sliding past a still camera", false, 1.0f, 1.0f},
      {"a camera following the box", true, 1.0f, 0.0f},
      {"a jump too far to be motion", false, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    Camera* camera = MakeCamera({0, 0, -10}, Vector3::zero());
    MeshRenderer* box = MakeRenderer(Primitives::Box(), Unlit(Color::white()), {-2, 0, 0});
    box->gameObject()->AddComponent<Slide>()->perStep = c.perStep;
    if (c.cameraFollows) camera->gameObject()->AddComponent<Slide>()->perStep = c.perStep;
    Step();
    Step();
    int edges[3];
    for (int k = 0; k < 3; ++k) {
      engine().Render(0.5f * static_cast<float>(k));
      edges[k] = LeftEdge();
      ASSERT_GE(edges[k], 0) << c.name << ": the box is not in the picture";
    }
    const int fullMove = c.cameraFollows ? 0 : edges[2] - edges[0];
    if (c.shift > 0.0f) {
      EXPECT_GT(edges[2] - edges[0], 4) << c.name;
      EXPECT_NEAR(edges[1] - edges[0], fullMove / 2.0, 1.0) << c.name;
    } else {
      EXPECT_EQ(edges[0], edges[2]) << c.name;
      EXPECT_EQ(edges[1], edges[2]) << c.name;
    }
  }
}
}  // namespace
