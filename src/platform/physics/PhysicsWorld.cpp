/*
 * Mirrors colliders, bodies and joints into a Bullet world, steps it and carries the results back
 * to the transforms. A solid convex collider under a body becomes a part of that body's compound;
 * others get a Bullet object of their own. Bullet refers to these objects by bare pointer while
 * the components' states own them, so they are unlinked before being changed or freed. Pose
 * versions let synchronisation skip what has not moved. Joints are built late, once their bodies
 * are simulated, and are dropped whenever one of those bodies leaves the Bullet world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Every object gets the same group and mask; the overlap filter set in the constructor replaces
// Bullet's comparison of them.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// A dynamic body's transform counts as moved by the game beyond the round trip of the pose
// Bullet wrote into it.
constexpr float kTeleportDistance = 1e-4f;
// Compared with 1 minus the absolute quaternion dot product, which is the cosine of half the turn:
// 1e-6 is a turn of about 0.0028 rad, or 0.16 degrees.
constexpr float kTeleportTurn = 1e-6f;

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

Pose OwnPose(const Collider& c) {
  const Transform* t = c.transform();
  return {t->TransformPoint(c.center()), t->rotation(), t->lossyScale()};
}

/// A part's pose in its body's space.
Pose PartPose(const Rigidbody& rb, const Collider& c, const Vector3& bodyPosition, const Quaternion& bodyRotation) {
  const Transform* t = c.transform();
  Vector3 scale = t->lossyScale();
  // On the body's own object the rotation is identity by definition. Giving it exactly, without
  // rounding from an inverse, lets UpdateBodyMembership recognise a lone part at the origin.
  if (t == rb.transform()) return {Vector3::Scale(c.center(), scale), Quaternion::identity(), scale};
  Quaternion inverse = Quaternion::Inverse(bodyRotation);
  Vector3 center = t->TransformPoint(c.center());
  // The body's position is subtracted before its rotation is undone: for an unrotated body at
  // (10,0,0), a centre at (10,1,0) becomes (0,1,0).
  return {inverse * Vector3(glm::vec3(center) - glm::vec3(bodyPosition)), inverse * t->rotation(), scale};
}

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

enum class Motion { Static, Kinematic, Dynamic };

// Both flags are cleared first so that an object never keeps its former kind beside the new one.
// Call this while the object is out of the world, because Bullet sorts objects into static and
// non-static when they are added.
void SetMotion(btRigidBody& object, Motion motion) {
  int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  switch (motion) {
    case Motion::Static: flags |= btCollisionObject::CF_STATIC_OBJECT; break;
    case Motion::Kinematic:
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      object.forceActivationState(DISABLE_DEACTIVATION);
      break;
    case Motion::Dynamic:
      // The forced call is needed because setActivationState does not leave DISABLE_DEACTIVATION,
      // which a formerly kinematic body still has.
      object.forceActivationState(ACTIVE_TAG);
      object.setDeactivationTime(0);
      break;
  }
  object.setCollisionFlags(flags);
}
}  // namespace

/// Pairs of static colliders never meet, nor do two colliders of one body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  // Bullet asks this when it creates a pair, not on each step. An object whose owner changes must
  // therefore be removed and added again, as Unbind and Bind do.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Rigidbody* a = PhysicsWorld::OwnerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Rigidbody* b = PhysicsWorld::OwnerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return (a || b) && a != b;
  }
};

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
  // Every box is handed to the broadphase each step, static and sleeping ones unchanged: a box
  // left alone for two steps moves to the broadphase's tree of fixed boxes, and every box that
  // moves is then tested against both trees, which costs more than the unchanged boxes do.
  world_->setForceUpdateAllAabbs(true);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; whatever is left goes before the world.
  for (Joint* j : joints_) DropJoint(*j);
  for (Collider* c : colliders_) {
    // This only unlinks the objects, which the components' states own. Constraints had to go first
    // because they refer to the bodies.
    if (c->state_->object) RemoveObject(*c->state_->object);
  }
  for (Rigidbody* rb : bodies_) {
    if (rb->state_->inWorld) RemoveObject(*rb->state_->body);
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().System<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const Vector3& value) {
  gravity_ = value;
  world_->setGravity(ToBt(value));
  for (Rigidbody* rb : bodies_) {
    // Bullet hands a new world gravity on to active bodies only; this loop reaches the sleeping
    // ones too.
    if (rb->state_->inWorld && !rb->isKinematic() && rb->useGravity()) rb->state_->body->setGravity(ToBt(value));
  }
}

// ---------------------------------------------------------------------------------------------
// Lookups

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  // The user index tells which class the untyped user pointer holds, so it must be read before the
  // cast.
  switch (object->getUserIndex()) {
    case kColliderObject: return static_cast<Collider*>(object->getUserPointer());
    case kBodyObject: {
      const btCollisionShape* shape = object->getCollisionShape();
      // A lone part that stands in for the compound carries its collider itself, and the child
      // index has no meaning.
      if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
      auto* compound = static_cast<const btCompoundShape*>(shape);
      int n = compound->getNumChildShapes();
      // With a single child a missing index is unambiguous. With two or more, -1 yields null
      // rather than a guess.
      if (childIndex < 0 && n == 1) childIndex = 0;
      if (childIndex < 0 || childIndex >= n) return nullptr;
      return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    default: return nullptr;
  }
}

Rigidbody* PhysicsWorld::OwnerOf(const btCollisionObject* object) {
  switch (object->getUserIndex()) {
    // Null for a collider without a body is what PairFilter takes as static.
    case kColliderObject: return static_cast<Collider*>(object->getUserPointer())->state_->owner;
    case kBodyObject: return static_cast<Rigidbody*>(object->getUserPointer());
    default: return nullptr;
  }
}

Vector3 PhysicsWorld::VelocityOf(const Collider& c) {
  if (!c.state_) return Vector3::zero();
  if (const Rigidbody* rb = c.state_->owner; rb && rb->state_->inWorld) {
    // Contacts are delivered after the solver has changed dynamic velocities: a body that hit the
    // floor at 5 m/s may already read 0, so the value saved before the step is used. A kinematic
    // body's velocity comes from its pose change in this step and is not altered by contacts.
    return rb->isKinematic() ? FromBt(rb->state_->body->getLinearVelocity()) : rb->state_->preStepVelocity;
  }
  if (c.state_->object && c.state_->mover) return FromBt(c.state_->object->getLinearVelocity());
  return Vector3::zero();
}

bool PhysicsWorld::InWorld(const Collider& c) { return c.state_ != nullptr; }

int PhysicsWorld::overlappingPairCount() const { return world_->getPairCache()->getNumOverlappingPairs(); }

bool PhysicsWorld::HearsCollisions(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderObject) {
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    return c->gameObject()->hearsCollisions() || (c->state_->owner && c->state_->owner->gameObject()->hearsCollisions());
  }
  const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
  if (rb->gameObject()->hearsCollisions()) return true;
  const BodyState& b = *rb->state_;
  // The compound lists the parts even while a lone part is simulated in its place. One listening
  // object among them is enough.
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
    const auto* c = static_cast<const Collider*>(b.compound->getChildShape(i)->getUserPointer());
    if (c->gameObject()->hearsCollisions()) return true;
  }
  return false;
}

// Bullet calls this for each overlapping pair before the exact shape test. Returning early skips
// that test, so the pair has no fresh contacts for ContactTracker to read.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  bool pushes = !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
  // Two kinematic objects cannot push each other, so their test is worth its cost only if one is a
  // trigger or some behaviour listens.
  if (!pushes && !trigger && !HearsCollisions(a) && !HearsCollisions(b)) return;
  if ((trigger || !pushes) && pair.m_algorithm) {
    // Pairs that only report keep no points from earlier steps: Bullet can leave a stale point
    // behind that would keep an overlap alive after the shapes have parted.
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.state_) return;
  c.state_ = std::make_unique<ColliderState>();
  c.state_->shape = c.CreateShape();
  c.state_->shape->setUserPointer(&c);
  // Keeping the list in creation order makes binding and synchronising independent of the order in
  // which colliders were enabled.
  auto at = std::upper_bound(colliders_.begin(), colliders_.end(), &c, [](const Collider* x, const Collider* y) {
    return x->creationOrder() < y->creationOrder();
  });
  colliders_.insert(at, &c);
  Bind(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.state_) return;
  // The pairs are forgotten while the collider still exists, since the tracker holds pointers to
  // it.
  contacts_->Forget(c);
  Unbind(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.state_.reset();
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  if (!c.state_) return;
  // Unbinding comes before the shape is replaced: the Bullet object or compound points at the old
  // shape, and a part is found by that pointer. The tracker is left alone, so a pair that still
  // touches after the rebuild does not enter again.
  Unbind(c);
  c.state_->shape = c.CreateShape();
  c.state_->shape->setUserPointer(&c);
  Bind(c);
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& c) const {
  for (Transform* t = c.transform(); t; t = t->parent()) {
    // A body without state is not in the world; the search passes over it to the next one up.
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_) return rb;
  }
  return nullptr;
}

void PhysicsWorld::Bind(Collider& c) {
  ColliderState& s = *c.state_;
  s.owner = FindOwner(c);
  s.poseVersion = kUnmeasured;
  // Triggers and meshes fail this test even under a body. They keep the owner but get an object of
  // their own, which follows the transform.
  if (s.owner && !c.isTrigger() && c.IsConvex()) {
    AddPart(*s.owner, c);
    return;
  }
  Pose pose = OwnPose(c);
  s.position = pose.position;
  s.rotation = pose.rotation;
  s.scale = pose.scale;
  s.shape->setLocalScaling(ToBt(c.ShapeScaling(pose.scale)));
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
  info.m_startWorldTransform = ToBt(pose.position, pose.rotation);
  s.object = std::make_unique<btRigidBody>(info);
  s.object->setUserPointer(&c);
  s.object->setUserIndex(kColliderObject);
  if (c.isTrigger()) s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Followers of a body move with it; static colliders turn kinematic once they move.
  s.mover = false;
  // Flags are settled before AddObject because Bullet keeps static objects out of its list of
  // moving ones as it adds them.
  SetMotion(*s.object, s.owner ? Motion::Kinematic : Motion::Static);
  AddObject(*s.object);
}

void PhysicsWorld::Unbind(Collider& c) {
  ColliderState& s = *c.state_;
  // The object is tested before the owner, since a trigger or mesh under a body has both and is
  // not in the compound.
  if (s.object) {
    RemoveObject(*s.object);
    s.object.reset();
  } else if (s.owner) {
    RemovePart(*s.owner, c);
  }
  s.owner = nullptr;
}

void PhysicsWorld::RebindAll() {
  for (Collider* c : colliders_) {
    // Colliders whose owner is unchanged are left in place, which keeps their Bullet pairs and
    // spares their body a rebuild.
    if (FindOwner(*c) == c->state_->owner) continue;
    Unbind(*c);
    Bind(*c);
  }
}

void PhysicsWorld::Regroup() {
  groupedAt_ = Transform::parentChangeCount();
  // All depths are refreshed before sorting, as the comparison reads them from both bodies.
  for (Rigidbody* rb : bodies_) rb->state_->depth = Depth(rb->transform());
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* x, const Rigidbody* y) {
    if (x->state_->depth != y->state_->depth) return x->state_->depth < y->state_->depth;
    return x->creationOrder() < y->creationOrder();
  });
  RebindAll();
}

void PhysicsWorld::AddPart(Rigidbody& rb, Collider& c) {
  BodyState& b = *rb.state_;
  ColliderState& s = *c.state_;
  // The body is about to be placed at its transform: measure the part from there.
  b.position = rb.transform()->position();
  b.rotation = rb.transform()->rotation();
  Pose pose = PartPose(rb, c, b.position, b.rotation);
  s.position = pose.position;
  s.rotation = pose.rotation;
  s.scale = pose.scale;
  s.shape->setLocalScaling(ToBt(c.ShapeScaling(pose.scale)));
  // The body leaves the world while its compound changes, because its mass properties and its
  // choice of shape depend on the parts. Its joints go first, as their constraints refer to it;
  // RefreshJoints makes them again with their old rest frames.
  if (b.inWorld) {
    DropJointsOf(rb);
    RemoveObject(*b.body);
    b.inWorld = false;
  }
  b.compound->addChildShape(ToBt(pose.position, pose.rotation), s.shape.get());
  UpdateBodyMembership(rb);
}

void PhysicsWorld::RemovePart(Rigidbody& rb, Collider& c) {
  BodyState& b = *rb.state_;
  if (b.inWorld) {
    DropJointsOf(rb);
    RemoveObject(*b.body);
    b.inWorld = false;
  }
  b.compound->removeChildShape(c.state_->shape.get());
  // If other parts remain the body returns to the world here; after the last one it stays out.
  UpdateBodyMembership(rb);
}

void PhysicsWorld::AddObject(btRigidBody& object) { world_->addRigidBody(&object, kGroup, kMask); }

void PhysicsWorld::RemoveObject(btRigidBody& object) { world_->removeRigidBody(&object); }

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.state_) return;
  rb.state_ = std::make_unique<BodyState>();
  BodyState& b = *rb.state_;
  b.compound = std::make_unique<btCompoundShape>();
  // Zero mass is a placeholder; ConfigureBody sets the real mass properties once there is a part.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.compound.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&rb);
  b.body->setUserIndex(kBodyObject);
  b.position = rb.transform()->position();
  b.rotation = rb.transform()->rotation();
  b.depth = Depth(rb.transform());
  b.wasKinematic = rb.isKinematic();
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), &rb, [](const Rigidbody* x, const Rigidbody* y) {
    if (x->state_->depth != y->state_->depth) return x->state_->depth < y->state_->depth;
    return x->creationOrder() < y->creationOrder();
  });
  bodies_.insert(at, &rb);
  // The state must exist before this call, since FindOwner ignores bodies without one. Colliders
  // below the body that now find it move over, and the first solid convex one brings it into the
  // world.
  RebindAll();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (!rb.state_) return;
  BodyState& b = *rb.state_;
  DropJointsOf(rb);
  if (b.inWorld) RemoveObject(*b.body);
  b.inWorld = false;
  // Its colliders go to the next body up, or become static.
  std::vector<Collider*> orphans;
  // Parts are taken out directly rather than through Unbind, which would put the body back into
  // the world after each one.
  for (Collider* c : colliders_) {
    if (c->state_->owner != &rb) continue;
    ColliderState& s = *c->state_;
    if (s.object) {
      RemoveObject(*s.object);
      s.object.reset();
    } else {
      b.compound->removeChildShape(s.shape.get());
    }
    s.owner = nullptr;
    orphans.push_back(c);
  }
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  rb.state_.reset();
  // Binding waits until the body's state is gone; otherwise FindOwner would return the same body
  // again.
  for (Collider* c : orphans) Bind(*c);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
  BodyState& b = *rb.state_;
  if (b.inWorld) {
    DropJointsOf(rb);
    RemoveObject(*b.body);
    b.inWorld = false;
  }
  UpdateBodyMembership(rb);
}

void PhysicsWorld::UpdateBodyMembership(Rigidbody& rb) {
  BodyState& b = *rb.state_;
  int parts = b.compound->getNumChildShapes();
  // A body without parts stays out of the world, so its transform is not driven by gravity.
  if (parts == 0) return;
  // A lone part at the body's origin is simulated as itself, without the compound's cost.
  bool alone = parts == 1 && b.compound->getChildTransform(0) == btTransform::getIdentity();
  // The shape is chosen before ConfigureBody, which computes the inertia from it.
  b.body->setCollisionShape(alone ? b.compound->getChildShape(0) : b.compound.get());
  ConfigureBody(rb);
  AddObject(*b.body);
  b.inWorld = true;
  jointsDirty_ = true;
}

void PhysicsWorld::ConfigureBody(Rigidbody& rb) {
  BodyState& b = *rb.state_;
  btRigidBody& body = *b.body;
  b.position = rb.transform()->position();
  b.rotation = rb.transform()->rotation();
  // The parts are measured from the body's pose: all of them again.
  b.poseVersion = kUnmeasured;
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
    static_cast<Collider*>(b.compound->getChildShape(i)->getUserPointer())->state_->poseVersion = kUnmeasured;
  }
  btTransform pose = ToBt(b.position, b.rotation);
  body.setWorldTransform(pose);
  // Setting both transforms alike keeps Bullet from seeing the placement as movement.
  body.setInterpolationWorldTransform(pose);
  if (rb.isKinematic() != b.wasKinematic) {
    // A switch either way starts from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    b.wasKinematic = rb.isKinematic();
  }
  if (rb.isKinematic()) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    SetMotion(body, Motion::Kinematic);
  } else {
    btVector3 inertia;
    body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    body.setMassProps(rb.mass(), inertia);
    SetMotion(body, Motion::Dynamic);
  }
  // The world-space inertia depends on both the rotation and the mass set above, so it is
  // refreshed last.
  body.updateInertiaTensor();
  // Drag above 1 is cut to 1, where Bullet removes the whole velocity in a step.
  body.setDamping(std::min(rb.drag(), 1.0f), std::min(rb.angularDrag(), 1.0f));
  // AddObject makes Bullet give its gravity to dynamic bodies without this flag, so the flag must
  // be right before that call. An exempt body also needs its earlier gravity cleared.
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::SyncBody(Rigidbody& rb, bool updateBox) {
  BodyState& b = *rb.state_;
  const Transform* t = rb.transform();
  bool moved = false;
  if (t->worldPoseVersion() != b.poseVersion) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    b.poseVersion = t->worldPoseVersion();
    if (rb.isKinematic()) {
      // WriteBack never writes to kinematic bodies, so any difference here was made by the game
      // and an exact comparison is right.
      moved = p != b.position || q != b.rotation;
    } else {
      // The last WriteBack changed the version too. A difference of 0.00005 m is taken as rounding
      // and left alone, while 0.001 m moves the body.
      moved = Vector3::Distance(p, b.position) > kTeleportDistance ||
              1.0f - std::abs(glm::dot(glm::quat(q), glm::quat(b.rotation))) > kTeleportTurn;
    }
    if (moved) {
      btTransform pose = ToBt(p, q);
      b.body->setWorldTransform(pose);
      // A kinematic body keeps its old interpolation transform, because Bullet derives its
      // velocity from the gap to the new pose. A dynamic body is teleported instead: both
      // transforms jump, its velocity stays, and it is woken.
      if (!rb.isKinematic()) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
      }
      b.position = p;
      b.rotation = q;
    }
  }
  bool partsMoved = false;
  bool partsPlaced = false;
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
    auto* c = static_cast<Collider*>(b.compound->getChildShape(i)->getUserPointer());
    ColliderState& s = *c->state_;
    // A part's transform lies under its body's, so a move of either shows in its version.
    uint64_t version = c->transform()->worldPoseVersion();
    // If the body moved, a part with an unchanged version must still be measured, as its pose is
    // relative to the body.
    if (!moved && version == s.poseVersion) continue;
    s.poseVersion = version;
    Pose pose = PartPose(rb, *c, b.position, b.rotation);
    if (pose.position == s.position && pose.rotation == s.rotation && pose.scale == s.scale) continue;
    if (pose.scale != s.scale) s.shape->setLocalScaling(ToBt(c->ShapeScaling(pose.scale)));
    partsPlaced = partsPlaced || pose.position != s.position || pose.rotation != s.rotation;
    s.position = pose.position;
    s.rotation = pose.rotation;
    s.scale = pose.scale;
    // Passing false puts off the compound's box, which is recomputed once after the loop instead
    // of per part.
    b.compound->updateChildTransform(i, ToBt(pose.position, pose.rotation), false);
    partsMoved = true;
  }
  if (partsMoved) {
    b.compound->recalculateLocalAabb();
    b.body->activate(true);
  }
  if (partsPlaced && b.body->getCollisionShape() != b.compound.get()) {
    // A lone part left the body's origin: simulate it through the compound again.
    BodyTypeChanged(rb);
    return;
  }
  // A box outside a step has to be refreshed by hand, or queries would search at the old place.
  if (updateBox && (moved || partsMoved)) world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::SyncOwnObject(Collider& c, bool updateBox) {
  ColliderState& s = *c.state_;
  uint64_t version = c.transform()->worldPoseVersion();
  if (version == s.poseVersion) return;
  s.poseVersion = version;
  Pose pose = OwnPose(c);
  if (pose.position == s.position && pose.rotation == s.rotation && pose.scale == s.scale) return;
  if (pose.scale != s.scale) s.shape->setLocalScaling(ToBt(c.ShapeScaling(pose.scale)));
  s.position = pose.position;
  s.rotation = pose.rotation;
  s.scale = pose.scale;
  // The first move of a collider without a body makes it kinematic, until it is next bound. It is
  // removed and added again so that Bullet lists it among moving objects and works out its
  // velocity.
  if (!s.owner && !s.mover) {
    RemoveObject(*s.object);
    s.mover = true;
    SetMotion(*s.object, Motion::Kinematic);
    AddObject(*s.object);
  }
  s.object->setWorldTransform(ToBt(pose.position, pose.rotation));
  if (updateBox) world_->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Sync(bool updateBoxes) {
  // One global count covers every transform, so repeated queries without any movement cost a
  // single comparison.
  if (Transform::poseChangeCount() == syncedAt_) return;
  // Regrouping comes first because the owner decides which of the two loops below handles a
  // collider.
  if (Transform::parentChangeCount() != groupedAt_) Regroup();
  for (Rigidbody* rb : bodies_) {
    if (rb->state_->inWorld) SyncBody(*rb, updateBoxes);
  }
  for (Collider* c : colliders_) {
    if (c->state_->object) SyncOwnObject(*c, updateBoxes);
  }
  syncedAt_ = Transform::poseChangeCount();
}

void PhysicsWorld::WriteBack() {
  // Parents first, so a child bone's world pose is not moved again by its parent's.
  for (Rigidbody* rb : bodies_) {
    BodyState& b = *rb->state_;
    // Sleeping bodies have not moved, and kinematic ones are led by their transforms, so neither
    // is written.
    if (!b.inWorld || rb->isKinematic() || !b.body->isActive()) continue;
    const btTransform& pose = b.body->getWorldTransform();
    // Remembering the written pose lets the next SyncBody tell Bullet's own movement from a
    // teleport by the game.
    b.position = FromBt(pose.getOrigin());
    b.rotation = FromBt(pose.getRotation());
    rb->transform()->SetPositionAndRotation(b.position, b.rotation);
  }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::AddJoint(Joint& j) {
  if (j.state_) return;
  j.state_ = std::make_unique<JointState>();
  // The joint is only queued here. Its constraint is made by RefreshJoints in the next step, or
  // later if a body is not yet simulated.
  joints_.push_back(&j);
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  if (!j.state_) return;
  DropJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  j.state_.reset();
}

void PhysicsWorld::RebuildJoint(Joint& j) {
  DropJoint(j);
  // A changed setting discards the rest frame. DropJoint alone keeps it, so a joint whose body was
  // merely rebuilt holds its old rest pose even if the bodies have drifted.
  j.state_->haveFrame = false;
  jointsDirty_ = true;
}

void PhysicsWorld::DropJoint(Joint& j) {
  JointState& s = *j.state_;
  if (!s.constraint) return;
  world_->removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.own = nullptr;
  s.other = nullptr;
  jointsDirty_ = true;
}

void PhysicsWorld::DropJointsOf(Rigidbody& rb) {
  for (Joint* j : joints_) {
    if (j->state_->own == &rb || j->state_->other == &rb) DropJoint(*j);
  }
}

void PhysicsWorld::RefreshJoints() {
  if (!jointsDirty_) return;
  // Joints passed over below do not set the flag again; a body that enters the world does so in
  // UpdateBodyMembership.
  jointsDirty_ = false;
  for (Joint* j : joints_) {
    JointState& s = *j->state_;
    if (s.constraint) continue;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    Rigidbody* other = j->connectedBody();
    if (!own || !own->state_ || !own->state_->inWorld) continue;
    if (other && (!other->state_ || !other->state_->inWorld)) continue;
    btTransform frame = j->Frame();
    if (!s.haveFrame) {
      // The other side of the joint is wherever the joint stands now.
      btTransform world = own->state_->body->getWorldTransform() * frame;
      // With this body at the origin, the anchor at (0,1,0) and an unrotated other body at
      // (0,3,0), the frame's origin in the other body is (0,-2,0).
      s.frameInOther = other ? other->state_->body->getWorldTransform().inverse() * world : world;
      s.haveFrame = true;
    }
    s.constraint = j->CreateConstraint(*own->state_->body, other ? other->state_->body.get() : nullptr, frame,
                                       s.frameInOther);
    s.own = own;
    s.other = other;
    // The second argument disables collisions between the joined bodies, hence the negation.
    world_->addConstraint(s.constraint.get(), !j->enableCollision());
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  // Poses are synchronised before joints are refreshed, because new rest frames are measured from
  // the bodies. Boxes are not updated here, as the step recomputes them all.
  Sync(false);
  RefreshJoints();
  for (Rigidbody* rb : bodies_) {
    if (rb->state_->inWorld) rb->state_->preStepVelocity = FromBt(rb->state_->body->getLinearVelocity());
  }
  // One step of exactly dt: a variable step with no substeps and no interpolation.
  world_->stepSimulation(dt, 0);
  WriteBack();
  // Contacts come last: callbacks then see the written-back poses, and may add or remove objects
  // because no loop over the bodies is running.
  contacts_->Update(*dispatcher_);
}
