#pragma once
// The shape of an object for contacts and queries. A collider is part of the world while it is
// enabled on an active object. It belongs to the nearest enabled Rigidbody on its object or its
// parents; without one it is static and follows its transform (moved each step if the
// transform moves, as rotating traps do).
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

class btCollisionShape;
class Rigidbody;
struct ColliderState;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// Centre of the shape in the object's local space [Units: local].
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);

  /// The body this collider belongs to while it is in the world, else null.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape at the transform's current pose; empty at the
  /// object's position while the collider is not in the world.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Rebuilds the shape after a change of its size while it is in the world.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  /// A new shape of the collider's own, unscaled size, centred at the origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
  /// Bullet's local scaling for an object scale (each kind scales in its own way).
  virtual Vector3 ShapeScaling(const Vector3& lossyScale) const;
  /// Only convex shapes can be parts of a body.
  virtual bool IsConvex() const { return true; }

  bool isTrigger_ = false;
  Vector3 center_;
  /// Present while the collider is in the world.
  std::unique_ptr<ColliderState> state_;
};
