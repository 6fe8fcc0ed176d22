/*
 * Ties a shape's time in the physics world to its component being enabled: state_ exists from
 * AddCollider until RemoveCollider. Setters store their value first and then ask for a rebuild,
 * which does nothing outside the world, so a collider can be set up before it is enabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (state_) PhysicsWorld::Get().RebuildCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_ ? state_->owner : nullptr; }

Bounds Collider::bounds() const {
  if (!state_) return Bounds(transform()->position(), Vector3::zero());
  PhysicsWorld::Get().SyncTransforms();  // the shape's scale as of now
  const Transform* t = transform();
  // The shape is centred on its own origin, so the centre offset goes into the pose.
  btTransform pose = ToBt(t->TransformPoint(center_), t->rotation());
  btVector3 lo, hi;
  state_->shape->getAabb(pose, lo, hi);
  Bounds b;
  b.SetMinMax(FromBt(lo), FromBt(hi));
  return b;
}

Vector3 Collider::ShapeScaling(const Vector3& lossyScale) const { return glm::abs(glm::vec3(lossyScale)); }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  // The world is looked up and may be absent, in which case there is nothing to leave.
  if (auto* world = Engine::Current().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}
