#pragma once
// A ragdoll over a bone hierarchy below this object: each bone gets a rigid body, a capsule or
// box collider and a character joint to its parent bone. Built switched off (bodies kinematic,
// colliders disabled, this object inactive); switched on, it falls from the pose it has.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/CapsuleCollider.h"

class Collider;
class Rigidbody;
class Transform;

struct RagdollBone {
  enum class Shape { Capsule, Box };

  Transform* bone = nullptr;
  /// The bone it hangs from, listed earlier; null for the root bone.
  Transform* parent = nullptr;
  Shape shape = Shape::Capsule;
  /// Capsule radius [Units: m] [Limit: > 0].
  float radius = 0.1f;
  /// Capsule length, caps included [Units: m].
  float height = 0.4f;
  /// Capsule axis; the joint twists about it.
  CapsuleCollider::Direction direction = CapsuleCollider::Y;
  /// Box size [Units: m] [Limit: > 0].
  Vector3 size{0.2f, 0.2f, 0.2f};
  /// Shape centre in the bone's space [Units: m].
  Vector3 center;
  /// [Units: kg] [Limit: > 0]
  float mass = 1.0f;
  /// Half-angle of the swing cone and half-range of the twist [Units: degrees].
  float swingLimit = 40.0f;
  float twistLimit = 20.0f;
};

class Ragdoll final : public Behaviour {
 public:
  /// Adds the bones' components (parents before children) and switches the ragdoll off.
  void Build(const std::vector<RagdollBone>& bones);
  /// On: this object active, colliders enabled, bodies dynamic. Off: bodies kinematic,
  /// colliders disabled, this object inactive.
  void SetActive(bool active);

  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  /// The collider of each bone, parallel to bodies().
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
};
