#pragma once
// Bullet-side state of colliders, rigid bodies and joints, owned by their components while they
// are part of the world. Internal to the physics area.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

class Collider;
class Rigidbody;

/// A pose version no transform has: measure again.
inline constexpr uint64_t kUnmeasured = UINT64_MAX;

/// What a btCollisionObject's user pointer points at, kept in its user index.
enum PhysicsObjectKind : int {
  kColliderObject = 1,  // a Collider with a Bullet object of its own
  kBodyObject = 2,      // a Rigidbody; its shape (a lone part, or a compound's children) points at Colliders
};

struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  /// The collider's own Bullet object, when it is not a part of its body's compound (no body,
  /// a trigger, or a mesh).
  std::unique_ptr<btRigidBody> object;
  /// The body the collider belongs to: the nearest enabled Rigidbody on its object or above.
  Rigidbody* owner = nullptr;
  /// A collider without a body that has been seen moving: Bullet simulates it as kinematic
  /// from then on, so that it pushes and wakes what it meets.
  bool mover = false;
  /// Pose last given to Bullet: world pose for an own object, pose in the body for a part.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  /// The transform's world pose version when the pose above was measured; the pose is not
  /// measured again until that changes.
  uint64_t poseVersion = kUnmeasured;
};

struct BodyState {
  /// Every part; the body's own shape unless a lone part at its origin stands in.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  /// In the Bullet world: only while the compound has a part.
  bool inWorld = false;
  /// Pose last given to or read from Bullet.
  Vector3 position;
  Quaternion rotation;
  /// The transform's world pose version when it was last compared with the pose above.
  uint64_t poseVersion = kUnmeasured;
  /// Linear velocity before the last step, for the relative velocity of new contacts.
  Vector3 preStepVelocity;
  /// Number of ancestors; parents write their pose back before their children.
  int depth = 0;
  /// Kinematic as last configured; a switch either way starts from rest.
  bool wasKinematic = false;
};

struct JointState {
  /// Present while both bodies are simulated.
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* own = nullptr;
  Rigidbody* other = nullptr;
  /// The joint's frame in the other body's space (or in the world), fixed when the joint is
  /// first made so that later rebuilds keep the original rest pose.
  btTransform frameInOther;
  bool haveFrame = false;
};
