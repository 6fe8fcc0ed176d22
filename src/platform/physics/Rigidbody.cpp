/*
 * Keeps a body's settings in plain fields and passes changes on to Bullet. Setters work before the
 * body has any state_: the value is stored, and PhysicsWorld is told only once state_ exists.
 * Velocities are not stored here but read from and written to the Bullet body, so without state_ a
 * written velocity is dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (state_) PhysicsWorld::Get().BodyTypeChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  if (state_) PhysicsWorld::Get().BodyTypeChanged(*this);
}

void Rigidbody::SetMass(float value) {
  // Clamped above zero, so a mass of 0 becomes 0.0001; Bullet treats zero mass as static.
  mass_ = std::max(value, 1e-4f);
  if (state_) PhysicsWorld::Get().BodyTypeChanged(*this);
}

void Rigidbody::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  if (state_) PhysicsWorld::Get().BodyTypeChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  if (state_) PhysicsWorld::Get().BodyTypeChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  // Zero also while kinematic, whatever speed its transform is moved at.
  if (!state_ || !state_->inWorld || isKinematic_) return Vector3::zero();
  return FromBt(state_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& value) {
  if (!state_ || isKinematic_) return;
  state_->body->setLinearVelocity(ToBt(value));
  // Bullet does not wake a sleeping body when its velocity is set, so it would stay still without
  // this.
  state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!state_ || !state_->inWorld || isKinematic_) return Vector3::zero();
  return FromBt(state_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (!state_ || isKinematic_) return;
  state_->body->setAngularVelocity(ToBt(value));
  state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return state_ && state_->inWorld && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  // Looks the world up without Get(), which would create one just to leave it.
  if (auto* world = Engine::Current().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}
