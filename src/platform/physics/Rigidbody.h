#pragma once
// A rigid body: the colliders on its object and on children without a body of their own are
// its parts (one Bullet compound). A kinematic body follows its transform and pushes dynamic
// ones; a dynamic body is moved by the simulation and drives its transform. Setting the
// transform of a dynamic body teleports it. A body is simulated while it has at least one solid
// part (triggers and meshes follow it but are not parts). Disabling the component takes the body
// out of the world; its colliders then belong to the next body up, or are static.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

struct BodyState;

class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Kinematic to dynamic: it falls from where it stands, at rest; dynamic to kinematic: it
  /// stops and follows its transform again.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  /// [Units: kg] [Limit: > 0]
  float mass() const { return mass_; }
  void SetMass(float value);
  /// Linear damping [Units: 1/s] [Limit: >= 0].
  float drag() const { return drag_; }
  void SetDrag(float value);
  /// Angular damping [Units: 1/s] [Limit: >= 0].
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);

  /// [Units: m/s]; zero while the body is not simulated or kinematic.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  /// [Units: rad/s]
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& value);
  /// True while the simulation has put the body to rest.
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  /// Present while the body is in the world.
  std::unique_ptr<BodyState> state_;
};
