#pragma once
// One cubic Bézier curve through four control-point objects. The runner sets its ends, lifts
// the inner points to a fixed height and follows the sampled points (bomb leap, car drive).
#include <array>
#include <vector>

#include "platform/core/Engine.h"

class BezierRoute : public Behaviour {
 public:
  /// P0 (start), P1, P2, P3 (end); their world positions are the control points.
  std::array<Transform*, 4> controlPoints{};
  /// World height given to P1 and P2 by the setters [Units: m].
  float float_RouteHeight = 0.0f;
  /// Parameter step of the sampling [Limit: > 0].
  float stepSize = 0.15f;
  /// The last sampled point.
  Vector3 gizmosPosition;
  /// World positions of the control points when the component was enabled.
  std::array<Vector3, 4> pozList{};

  void OnEnable() override;

  void SetRouteStartPosition(const Vector3& p);
  void SetRouteFinalPosition(const Vector3& p);
  void SetRouteFinalPositionLocal(const Vector3& p);
  Vector3 GetEndPosition() const;
  Vector3 GetEndPositionLocal() const;
  /// Samples t = 0, stepSize, 2·stepSize… while t <= 1, accumulated in 32-bit floats.
  std::vector<Vector3> GetMovePointsArray();
  void ResetRoute();
};
