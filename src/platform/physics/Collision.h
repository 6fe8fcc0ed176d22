#pragma once
// A solid contact as the behaviours of one of its two colliders see it.
#include "platform/core/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// The other collider's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// Deepest point of the contact, in world space.
  Vector3 point;
  /// Unit normal at the contact, pointing from the other collider towards this one.
  Vector3 normal;
  /// Velocity of the other collider minus that of this one, just before the contact [Units: m/s].
  Vector3 relativeVelocity;

  /// The other collider's body's transform, or the collider's own without a body.
  Transform* transform() const;
};
