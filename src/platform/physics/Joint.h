#pragma once
// A joint between the Rigidbody on this object and a connected body (or the world when there is
// none). The joint's frame is taken at the anchor when both bodies are first simulated; the
// connected body's side of it is computed from the poses at that moment.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;
class Rigidbody;
struct JointState;

class Joint : public Behaviour {
 public:
  Joint();
  ~Joint() override;

  /// The body held; null holds this body to the world.
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Point of the joint in this object's local space [Units: m].
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(const Vector3& value);
  /// Main axis of the joint in this object's local space (the twist or hinge axis).
  Vector3 axis() const { return axis_; }
  void SetAxis(const Vector3& value);
  /// Whether the two joined bodies collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Rebuilds the constraint after a change of its settings.
  void SettingsChanged();
  /// The frame of the joint in this object's local space: origin at the anchor, x along the axis,
  /// y along `secondary` made orthogonal to the axis.
  btTransform LocalFrame(const Vector3& secondary) const;

 private:
  friend class PhysicsWorld;
  /// A constraint between `own` and `other` (null for the world). `frameInOther` is the joint's
  /// frame in the other body's space (in world space without one).
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody* other,
                                                              const btTransform& frameInOwn,
                                                              const btTransform& frameInOther) const = 0;
  /// The joint's frame in this object's local space.
  virtual btTransform Frame() const = 0;

  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  bool enableCollision_ = false;
  /// Present while the joint is in the world.
  std::unique_ptr<JointState> state_;
};
