#pragma once
// The physics of one engine: the Bullet world, the membership of colliders, bodies and joints,
// the fixed step and the delivery of contacts. Reached as Engine::Current().System<PhysicsWorld>()
// (PhysicsWorld::Get()). One Bullet step of exactly the engine's fixed step, no substeps, no
// wall time: runs are deterministic.
//
// Each step: moved transforms are given to Bullet, the world steps, dynamic bodies write their
// poses back, then new and ended overlaps are delivered, in creation order of the pairs'
// colliders, to every behaviour (enabled or not) of each collider's object and of its body's
// object. A pair reports only if at least one of its colliders has a body (kinematic counts);
// trigger pairs report OnTriggerEnter and OnTriggerExit, solid pairs OnCollisionEnter. A collider
// that is disabled or destroyed leaves its pairs silently: no exit is sent, and it enters again
// if it comes back while still overlapping. A solid pair without a dynamic side pushes nothing,
// so it is only measured while some behaviour on either side overrides OnCollisionEnter.
// Only what moved is given to Bullet: each pose is measured again only when its transform's
// world pose version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

class btBroadphaseInterface;
struct btBroadphasePair;
struct btDispatcherInfo;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class Collider;
class ContactTracker;
class Joint;
class PairFilter;
class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The current engine's world, created on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;

  /// [Units: m/s²] Default (0, -9.81, 0).
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& value);

  /// Gives Bullet the current poses of transforms moved since the last step or query.
  void SyncTransforms() { Sync(true); }

  // Membership, kept by the components as they are enabled and disabled.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyTypeChanged(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void RebuildJoint(Joint& joint);

  /// Colliders in the world, in creation order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// Pairs of overlapping boxes Bullet keeps for the narrow phase.
  int overlappingPairCount() const;
  /// For the queries (call SyncTransforms first).
  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
  /// The collider a Bullet object stands for; `childIndex` picks a part of a body's compound.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  /// The body of a collider's object or of its nearest parent that has one in the world.
  static Rigidbody* OwnerOf(const btCollisionObject* object);
  /// The velocity of a collider's body at its last step, zero for a static collider [Units: m/s].
  static Vector3 VelocityOf(const Collider& collider);
  static bool InWorld(const Collider& collider);

 private:
  // Collider binding: an own Bullet object or a part of its body's compound.
  void Bind(Collider& c);
  void Unbind(Collider& c);
  Rigidbody* FindOwner(const Collider& c) const;
  /// Re-binds every collider whose owner should now be different.
  void RebindAll();
  /// After re-parenting: bodies' depths and colliders' owners again.
  void Regroup();
  void AddPart(Rigidbody& rb, Collider& c);
  void RemovePart(Rigidbody& rb, Collider& c);
  void AddObject(btRigidBody& object);
  void RemoveObject(btRigidBody& object);

  // Bodies.
  void ConfigureBody(Rigidbody& rb);
  void UpdateBodyMembership(Rigidbody& rb);
  /// The step refreshes the boxes of moving objects itself; queries need them at once.
  void Sync(bool updateBoxes);
  void SyncBody(Rigidbody& rb, bool updateBox);
  void SyncOwnObject(Collider& c, bool updateBox);
  void WriteBack();

  /// Skips the narrow phase of solid pairs that nobody needs: neither side is dynamic (so
  /// nothing is pushed) and no behaviour on either side listens for collisions. Pairs that only
  /// report (triggers, no dynamic side) are measured afresh each step.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool HearsCollisions(const btCollisionObject* object);

  // Joints.
  void RefreshJoints();
  void DropJoint(Joint& j);
  void DropJointsOf(Rigidbody& rb);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<PairFilter> filter_;  // outlives the world that calls it
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> colliders_;
  /// By depth in the hierarchy, then creation order.
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  bool jointsDirty_ = false;
  /// Transform::poseChangeCount() when Bullet last saw every pose.
  uint64_t syncedAt_ = UINT64_MAX;
  /// Transform::parentChangeCount() when colliders were last matched to their bodies.
  uint64_t groupedAt_ = 0;
};
