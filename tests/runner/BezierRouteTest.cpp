// The route curve's sampling rule and its reset.
#include <gtest/gtest.h>

#include "runner/BezierRoute.h"

namespace {
// Builds a route with four control points in a row and checks the sampled curve, its point count
// for several steps, and the reset. SetUp places the points while the PrefabScope is still open,
// and the reset test later expects exactly those places, so a point moved after SetUp would no
// longer match. Tests set the route's ends through its setters and read the samples from
// GetMovePointsArray.
struct RouteFixture : ::testing::Test {
  Engine engine;
  BezierRoute* route = nullptr;
  void SetUp() override {
    auto* go = GameObject::Create("route");
    PrefabScope scope;
    route = go->AddComponent<BezierRoute>();
    for (int i = 0; i < 4; ++i) {
      auto* p = GameObject::Create("point", go->transform());
      p->transform()->SetPosition(Vector3(1.0f * i, 0.5f, 0));
      route->controlPoints[static_cast<size_t>(i)] = p->transform();
    }
    route->float_RouteHeight = 3.0f;
  }
};
}  // namespace

TEST_F(RouteFixture, SamplesSevenPointsWithTheStepOfFifteenHundredths) {
  route->SetRouteStartPosition({0, 0, 0});
  route->SetRouteFinalPosition({0, 0, 10});
  auto points = route->GetMovePointsArray();
  ASSERT_EQ(points.size(), 7u);
  EXPECT_EQ(points[0], Vector3(0, 0, 0));
  size_t highest = 0;
  // The strict comparison keeps the earlier index on a tie.
  for (size_t i = 1; i < points.size(); ++i) highest = points[i].y > points[highest].y ? i : highest;
  EXPECT_EQ(highest, 3u);  // t = 0.45
  // The height follows 9t(1 - t) for a route height of 3: 9 * 0.45 * 0.55 = 2.2275 here, and 9 *
  // 0.9 * 0.1 = 0.81 at the last sample. The next t, 1.05, would be past the end, so the final
  // point stops short of z 10.
  EXPECT_NEAR(points[3].y, 2.2275f, 1e-4f);
  EXPECT_NEAR(points[6].y, 0.81f, 1e-4f);
  EXPECT_NEAR(points[6].z, 9.72f, 1e-4f);
  EXPECT_EQ(route->gizmosPosition, points.back());
}

TEST_F(RouteFixture, StepSizeDecidesWhetherTheEndIsSampled) {
  struct Case {
    float step;
    size_t points;
  };
  // Steps of 0.25 add up to exactly 1, so the end is the fifth point. Ten additions of 0.1f come
  // to slightly more than 1, so the samples stop at 0.9 with ten points.
  for (Case c : {Case{0.25f, 5}, Case{0.1f, 10}, Case{1.0f, 2}}) {
    route->stepSize = c.step;
    EXPECT_EQ(route->GetMovePointsArray().size(), c.points) << c.step;
  }
  route->stepSize = 0.0f;
  EXPECT_EQ(route->GetMovePointsArray().size(), 1u) << "a step of 0 must not sample forever";
}

TEST_F(RouteFixture, ResetPutsThePointsBackWhereTheyStoodWhenEnabled) {
  route->SetRouteStartPosition({5, 5, 5});
  route->SetRouteFinalPositionLocal({0, 0, 20});
  EXPECT_EQ(route->GetEndPositionLocal(), Vector3(0, 0, 20));
  route->ResetRoute();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(route->controlPoints[static_cast<size_t>(i)]->position(), Vector3(1.0f * i, 0.5f, 0));
}
