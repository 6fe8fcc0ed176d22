/*
 * Holds a joint's settings and registers it with PhysicsWorld while it is enabled. A setter on a
 * registered joint drops its constraint and its rest frame, so the poses at the next build become
 * the new rest pose.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vector3& value) {
  anchor_ = value;
  SettingsChanged();
}

void Joint::SetAxis(const Vector3& value) {
  axis_ = value;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool value) {
  enableCollision_ = value;
  SettingsChanged();
}

void Joint::SettingsChanged() {
  if (state_) PhysicsWorld::Get().RebuildJoint(*this);
}

btTransform Joint::LocalFrame(const Vector3& secondary) const {
  btVector3 x = ToBt(axis_.normalized());
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  btVector3 y = ToBt(secondary) - x * x.dot(ToBt(secondary));
  // A secondary direction parallel to the axis leaves no y. With both at (0,1,0), z is used
  // instead and y becomes (1,0,0).
  if (y.length2() < 1e-12f) y = x.cross(std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
  y.normalize();
  btVector3 z = x.cross(y);
  // The matrix takes its values row by row, which puts the three axes in its columns.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(anchor_));
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDisable() {
  if (auto* world = Engine::Current().FindSystem<PhysicsWorld>()) world->RemoveJoint(*this);
}
