/*
 * Places the four control points of a cubic curve and samples it into a list of positions. The
 * setters move an end together with its neighbour, and OnEnable records the positions that
 * ResetRoute puts back.
 */
#include "runner/BezierRoute.h"

#include "platform/core/Log.h"

// Empty slots are skipped here, but the other methods need all four points set.
void BezierRoute::OnEnable() {
  for (size_t i = 0; i < controlPoints.size(); ++i) {
    if (controlPoints[i]) pozList[i] = controlPoints[i]->position();
  }
}

void BezierRoute::SetRouteStartPosition(const Vector3& p) {
  controlPoints[0]->SetPosition(p);
  // P1 shares the start's x and z, so the curve leaves the start vertically.
  controlPoints[1]->SetPosition(Vector3(p.x, float_RouteHeight, p.z));
}

void BezierRoute::SetRouteFinalPosition(const Vector3& p) {
  controlPoints[3]->SetPosition(p);
  controlPoints[2]->SetPosition(Vector3(p.x, float_RouteHeight, p.z));
}

void BezierRoute::SetRouteFinalPositionLocal(const Vector3& p) {
  controlPoints[3]->SetLocalPosition(p);
  controlPoints[2]->SetLocalPosition(Vector3(p.x, float_RouteHeight, p.z));
}

Vector3 BezierRoute::GetEndPosition() const { return controlPoints[3]->position(); }
Vector3 BezierRoute::GetEndPositionLocal() const { return controlPoints[3]->localPosition(); }

std::vector<Vector3> BezierRoute::GetMovePointsArray() {
  const glm::vec3 p0 = controlPoints[0]->position(), p1 = controlPoints[1]->position();
  const glm::vec3 p2 = controlPoints[2]->position(), p3 = controlPoints[3]->position();
  std::vector<Vector3> points;
  if (!(stepSize > 0.0f)) {
    // A step that never advances would sample forever; the start alone keeps a follower sane.
    Log::Error("BezierRoute stepSize must be above 0");
    return {Vector3(p0)};
  }
  // P3 is sampled only if a step lands on 1: with 0.15 there are seven points, the last at t =
  // 0.9.
  for (float t = 0.0f; t <= 1.0f; t += stepSize) {
    float u = 1.0f - t;
    gizmosPosition = u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
    points.push_back(gizmosPosition);
  }
  return points;
}

void BezierRoute::ResetRoute() {
  for (size_t i = 0; i < controlPoints.size(); ++i) controlPoints[i]->SetPosition(pozList[i]);
}
