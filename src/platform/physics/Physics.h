#pragma once
// Queries against the current engine's physics world. They see the poses of now: transforms
// moved since the last step are synchronised first.
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

class Collider;

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  /// Every layer but the ignore-ray-cast layer.
  static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  /// Rays are cut at this length [Units: m].
  static constexpr float MaxRayLength = 10000.0f;

  /// The nearest collider on the masked layers that the ray enters, triggers included. A
  /// collider that contains the origin is not reported; nor are the back faces of meshes.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);

  /// Colliders on the masked layers that overlap the sphere, triggers included, in creation
  /// order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);

  /// [Units: m/s²]
  static Vector3 gravity();
  static void SetGravity(const Vector3& value);
  static void SyncTransforms();
};
