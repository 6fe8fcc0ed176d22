// Cost of one physics step on a busy course, and of a batch of ground rays. The step is measured
// twice in one program: through the engine's physics (colliders, bodies, joints and contact
// delivery on transforms) and as the same scene written directly against Bullet, the floor
// that the engine's own bookkeeping is judged against.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Both courses move by this step: at 5 units a second a chaser advances 0.1 per step, and at 90
// degrees a second a trap turns 1.8 degrees. Changing it alters the two scenes alike and keeps
// them comparable.
constexpr float kStep = 0.02f;
constexpr int kTiles = 40;
constexpr float kTileLength = 10.0f;
constexpr float kCourseLength = kTiles * kTileLength;

/// Moves the chasers forward and turns the traps every step, as the game's behaviours do.
class CourseDriver : public Behaviour {
 public:
  // Borrowed pointers, followed without a check on each step, so the listed objects must live as
  // long as the driver keeps stepping.
  std::vector<Transform*> chasers;
  std::vector<Transform*> traps;

  void FixedUpdate() override {
    for (Transform* c : chasers) {
      Vector3 p = c->position();
      // The wrap keeps the crowd on the tiles however long the benchmark runs: z 399.95 becomes
      // 400.05, which leaves 0.05 on a course of 400.
      p.z = std::fmod(p.z + 5.0f * kStep, kCourseLength);
      c->SetPosition(p);
    }
    for (Transform* t : traps) t->Rotate({0, 90.0f * kStep, 0});
  }
};

// Creates the bone hierarchy first, each bone placed relative to its parent, then describes each
// bone's shape for Ragdoll::Build. The sizes repeat those of the table in RawCourse::MakeRagdoll,
// so a change to one belongs in the other too.
Ragdoll* MakeRagdoll(const Vector3& feet) {
  GameObject* root = GameObject::Create("Ragdoll");
  root->transform()->SetPosition(feet);
  auto bone = [](const char* name, Transform* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
  };
  // Shape and mass are not set here, so limbs, spine and head keep RagdollBone's defaults; only
  // the pelvis below overrides them.
  auto capsule = [](Transform* b, Transform* parent, float radius, float height, const Vector3& center,
                    CapsuleCollider::Direction dir) {
    RagdollBone r;
    r.bone = b;
    r.parent = parent;
    r.radius = radius;
    r.height = height;
    r.center = center;
    r.direction = dir;
    return r;
  };
  Transform* pelvis = bone("Pelvis", root->transform(), {0, 1.0f, 0});
  Transform* spine = bone("Spine", pelvis, {0, 0.2f, 0});
  Transform* head = bone("Head", spine, {0, 0.55f, 0});
  Transform* upperArmL = bone("UpperArmL", spine, {-0.3f, 0.4f, 0});
  Transform* foreArmL = bone("ForeArmL", upperArmL, {-0.3f, 0, 0});
  Transform* upperArmR = bone("UpperArmR", spine, {0.3f, 0.4f, 0});
  Transform* foreArmR = bone("ForeArmR", upperArmR, {0.3f, 0, 0});
  Transform* thighL = bone("ThighL", pelvis, {-0.15f, -0.1f, 0});
  Transform* shinL = bone("ShinL", thighL, {0, -0.45f, 0});
  Transform* thighR = bone("ThighR", pelvis, {0.15f, -0.1f, 0});
  Transform* shinR = bone("ShinR", thighR, {0, -0.45f, 0});
  // The pelvis is the root of the ragdoll, so its parent is left unset.
  RagdollBone hips;
  hips.bone = pelvis;
  hips.shape = RagdollBone::Shape::Box;
  hips.size = {0.4f, 0.2f, 0.2f};
  hips.mass = 3;
  // Parents stand before their children, in the same order as the raw course's table, with the
  // spine at index 1.
  std::vector<RagdollBone> bones{
      hips,
      capsule(spine, pelvis, 0.15f, 0.5f, {0, 0.2f, 0}, CapsuleCollider::Y),
      capsule(head, spine, 0.12f, 0.24f, {0, 0.12f, 0}, CapsuleCollider::Y),
      capsule(upperArmL, spine, 0.06f, 0.26f, {-0.14f, 0, 0}, CapsuleCollider::X),
      capsule(foreArmL, upperArmL, 0.05f, 0.26f, {-0.14f, 0, 0}, CapsuleCollider::X),
      capsule(upperArmR, spine, 0.06f, 0.26f, {0.14f, 0, 0}, CapsuleCollider::X),
      capsule(foreArmR, upperArmR, 0.05f, 0.26f, {0.14f, 0, 0}, CapsuleCollider::X),
      capsule(thighL, pelvis, 0.08f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(shinL, thighL, 0.07f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(thighR, pelvis, 0.08f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
      capsule(shinR, thighR, 0.07f, 0.42f, {0, -0.22f, 0}, CapsuleCollider::Y),
  };
  auto* ragdoll = root->AddComponent<Ragdoll>();
  ragdoll->Build(bones);
  return ragdoll;
}

/// Platform tiles along +z, 200 kinematic capsule chasers, 40 turning trigger bars.
CourseDriver* BuildCourse() {
  for (int i = 0; i < kTiles; ++i) {
    GameObject* tile = GameObject::Create("Tile");
    tile->SetTag("Platform");
    // Tile i covers z from 10i to 10i + 10 without gaps, and its top face lies at y = 0, because
    // the centre is half the height of 1 below it.
    tile->transform()->SetPosition({0, -0.5f, (i + 0.5f) * kTileLength});
    tile->AddComponent<BoxCollider>()->SetSize({10, 1, kTileLength});
  }
  auto* driver = GameObject::Create("Driver")->AddComponent<CourseDriver>();
  for (int i = 0; i < 200; ++i) {
    GameObject* chaser = GameObject::Create("Chaser");
    chaser->SetTag("Agent");
    // Rows of ten: chaser 37 stands at x = -4 + 7 * 0.9 = 2.3 and z = 3 * 2 = 6. The centre height
    // of 0.9 is half the capsule's 1.8, so the feet touch the tile top.
    chaser->transform()->SetPosition({-4.0f + (i % 10) * 0.9f, 0.9f, (i / 10) * 2.0f});
    chaser->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = chaser->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    driver->chasers.push_back(chaser->transform());
  }
  for (int i = 0; i < 40; ++i) {
    GameObject* trap = GameObject::Create("Trap");
    // One bar over the middle of each tile, at a height where it sweeps through the chasers'
    // capsules, so that the turning bars keep producing overlaps.
    trap->transform()->SetPosition({0, 1.0f, 5.0f + i * kTileLength});
    auto* bar = trap->AddComponent<BoxCollider>();
    bar->SetSize({6, 0.3f, 0.3f});
    bar->SetIsTrigger(true);
    driver->traps.push_back(trap->transform());
  }
  return driver;
}

// Creates ten ragdolls in two rows of five: number 7 starts at x = -3 + 2 * 1.5 = 0 and z = 63.
// RawCourse::DropRagdolls does the opposite, removing them.
std::vector<Ragdoll*> DropRagdolls() {
  std::vector<Ragdoll*> out;
  for (int i = 0; i < 10; ++i) {
    Ragdoll* r = MakeRagdoll({-3.0f + (i % 5) * 1.5f, 0.5f, 60.0f + (i / 5) * 3.0f});
    r->SetActive(true);
    r->bodies()[1]->SetVelocity({0, 0, 2});
    out.push_back(r);
  }
  return out;
}

void BM_PhysicsStepBusyCourse(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  std::vector<Ragdoll*> ragdolls = DropRagdolls();
  // One untimed frame first, so the work of the first step on a new scene stays out of the figure.
  engine.RunFrame(kStep);
  int steps = 0;
  for (auto _ : state) {
    engine.RunFrame(kStep);
    // Fresh ragdolls every second, so they are always falling and tumbling, never asleep.
    if (++steps % 50 == 0) {
      // Replacing the ragdolls is setup, not stepping, so it is kept off the clock. The
      // zero-length frame runs between destroying the old ones and creating the new.
      state.PauseTiming();
      for (Ragdoll* r : ragdolls) Object::Destroy(r->gameObject());
      engine.RunFrame(0.0f);
      ragdolls = DropRagdolls();
      state.ResumeTiming();
    }
  }
  // A constant worked out by hand, 200 chasers plus 110 ragdoll bones = 310; tiles and trap bars
  // are left out. It has to follow any change to the crowd.
  state.counters["bodies"] = 200 + 10 * 11;
  state.counters["pairs"] = PhysicsWorld::Get().overlappingPairCount();
}
BENCHMARK(BM_PhysicsStepBusyCourse)->Unit(benchmark::kMicrosecond);

/// The busy course built straight in Bullet, as a hand-written Bullet program would: the same
/// shapes, poses, motions and joints, collision groups that keep out the pairs nobody needs,
/// and no contact bookkeeping beyond Bullet's own.
class RawCourse {
 public:
  RawCourse() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet boxes take half extents, so this is the same 10 by 1 by 10 tile; one shape serves all
    // 40 bodies.
    btBoxShape* tile = Shape<btBoxShape>(btVector3(5, 0.5f, kTileLength / 2));
    for (int i = 0; i < kTiles; ++i) Add(tile, btVector3(0, -0.5f, (i + 0.5f) * kTileLength), 0, kTile, kBone);
    // Bullet's capsule height leaves out the round ends: 1.2 + 2 * 0.3 gives the 1.8 of the
    // engine's chasers.
    btCapsuleShape* chaser = Shape<btCapsuleShape>(0.3f, 1.2f);
    for (int i = 0; i < 200; ++i) {
      btRigidBody* c = Add(chaser, btVector3(-4.0f + (i % 10) * 0.9f, 0.9f, (i / 10) * 2.0f), 0, kChaser, kTrap | kBone,
                           btCollisionObject::CF_KINEMATIC_OBJECT);
      chasers_.push_back(c);
    }
    btBoxShape* bar = Shape<btBoxShape>(btVector3(3, 0.15f, 0.15f));
    for (int i = 0; i < 40; ++i) {
      // The no-response flag makes the bar act as a trigger: contacts are found but push nothing.
      traps_.push_back(Add(bar, btVector3(0, 1.0f, 5.0f + i * kTileLength), 0, kTrap, kChaser | kBone,
                           btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE));
    }
  }
  // Bodies must leave the world before they are freed, since the world is destroyed after them and
  // would still hold their pointers. The loop runs backwards because each removal shortens the
  // array it reads.
  ~RawCourse() {
    DropRagdolls();
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void Step() {
    for (btRigidBody* c : chasers_) {
      btTransform t = c->getWorldTransform();
      btVector3 p = t.getOrigin();
      p.setZ(std::fmod(p.z() + 5.0f * kStep, kCourseLength));
      t.setOrigin(p);
      c->setWorldTransform(t);
    }
    btQuaternion turn(btVector3(0, 1, 0), 90.0f * kStep * SIMD_RADS_PER_DEG);
    for (btRigidBody* t : traps_) {
      btTransform pose = t->getWorldTransform();
      pose.setRotation(pose.getRotation() * turn);
      t->setWorldTransform(pose);
    }
    // Zero substeps makes Bullet take a single step of exactly kStep, instead of dividing the time
    // into its default steps of 1/60 s.
    world_.stepSimulation(kStep, 0);
  }

  // Joints go before the bodies they connect, and bodies leave the world before their owners are
  // cleared. With no ragdolls present it does nothing, so the destructor can call it at any time.
  void DropRagdolls() {
    for (auto& j : joints_) world_.removeConstraint(j.get());
    for (btRigidBody* b : bones_) world_.removeRigidBody(b);
    joints_.clear();
    bones_.clear();
    ragdollBodies_.clear();
    ragdollShapes_.clear();
  }

  /// Ten ragdolls of eleven boxes and capsules held by cone-twist joints, falling onto the course.
  void MakeRagdolls() {
    for (int i = 0; i < 10; ++i) MakeRagdoll(btVector3(-3.0f + (i % 5) * 1.5f, 0.5f, 60.0f + (i / 5) * 3.0f));
  }

  int pairs() { return world_.getPairCache()->getNumOverlappingPairs(); }

 private:
  // Bits above the six that Bullet's built-in filter groups use. A pair is kept only when each
  // side's mask contains the other's group, so chasers never pair with tiles or with each other.
  static constexpr int kTile = 1 << 6, kChaser = 1 << 7, kTrap = 1 << 8, kBone = 1 << 9;

  // The course owns the shape and hands out a plain pointer, which stays valid as the vector grows
  // because only the owning pointers move.
  template <class S, class... Args>
  S* Shape(Args&&... args) {
    shapes_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
    return static_cast<S*>(shapes_.back().get());
  }

  btRigidBody* Add(btCollisionShape* shape, const btVector3& at, float mass, int group, int mask, int flags = 0) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* b = bodies_.back().get();
    // Mass 0 already marks the body as static, and the extra flags are added to that. Disabling
    // deactivation has to come before addRigidBody, which puts static bodies to sleep otherwise.
    b->setCollisionFlags(b->getCollisionFlags() | flags);
    if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) b->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(b, group, mask);
    return b;
  }

  void MakeRagdoll(const btVector3& feet) {
    struct Bone {
      int parent;
      btVector3 local;      // origin in the parent bone
      btVector3 center;     // shape centre in the bone
      int axis;             // 0 x, 1 y: the capsule's and the joint's axis
      float radius, height; // a box when radius is 0
    };
    // A parent index must point to an earlier row, because the loop looks up the parent's origin
    // and body as it goes. Origins add up along the chain: the head starts at 1.0 + 0.2 + 0.55 =
    // 1.75 above the feet.
    static const Bone kBones[] = {
        {-1, {0, 1.0f, 0}, {0, 0, 0}, 0, 0, 0},                    // pelvis, a box
        {0, {0, 0.2f, 0}, {0, 0.2f, 0}, 1, 0.15f, 0.5f},           // spine
        {1, {0, 0.55f, 0}, {0, 0.12f, 0}, 1, 0.12f, 0.24f},        // head
        {1, {-0.3f, 0.4f, 0}, {-0.14f, 0, 0}, 0, 0.06f, 0.26f},    // upper arms and fore arms
        {3, {-0.3f, 0, 0}, {-0.14f, 0, 0}, 0, 0.05f, 0.26f},
        {1, {0.3f, 0.4f, 0}, {0.14f, 0, 0}, 0, 0.06f, 0.26f},
        {5, {0.3f, 0, 0}, {0.14f, 0, 0}, 0, 0.05f, 0.26f},
        {0, {-0.15f, -0.1f, 0}, {0, -0.22f, 0}, 1, 0.08f, 0.42f},  // thighs and shins
        {7, {0, -0.45f, 0}, {0, -0.22f, 0}, 1, 0.07f, 0.42f},
        {0, {0.15f, -0.1f, 0}, {0, -0.22f, 0}, 1, 0.08f, 0.42f},
        {9, {0, -0.45f, 0}, {0, -0.22f, 0}, 1, 0.07f, 0.42f},
    };
    std::vector<btVector3> origins;
    std::vector<btRigidBody*> made;
    for (const Bone& b : kBones) {
      btVector3 origin = (b.parent < 0 ? feet : origins[static_cast<size_t>(b.parent)]) + b.local;
      origins.push_back(origin);
      std::unique_ptr<btCollisionShape> part;
      if (b.radius == 0) {
        part = std::make_unique<btBoxShape>(btVector3(0.2f, 0.1f, 0.1f));
      } else if (b.axis == 0) {
        // The table gives full heights, so both round ends are taken off: the spine's 0.5 with
        // radius 0.15 leaves a cylinder of 0.2.
        part = std::make_unique<btCapsuleShapeX>(b.radius, b.height - 2 * b.radius);
      } else {
        part = std::make_unique<btCapsuleShape>(b.radius, b.height - 2 * b.radius);
      }
      // The compound shifts the shape away from the body's origin, so the origin stays at the
      // bone's joint while the capsule lies along the limb.
      auto compound = std::make_unique<btCompoundShape>();
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), b.center), part.get());
      float mass = b.radius == 0 ? 3.0f : 1.0f;
      btVector3 inertia;
      compound->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), origin);
      ragdollBodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody* body = ragdollBodies_.back().get();
      ragdollShapes_.push_back(std::move(part));
      ragdollShapes_.push_back(std::move(compound));
      world_.addRigidBody(body, kBone, kTile | kChaser | kTrap | kBone);
      bones_.push_back(body);
      made.push_back(body);
      if (b.parent < 0) continue;
      btRigidBody* parent = made[static_cast<size_t>(b.parent)];
      // A cone-twist joint twists about its frame's x axis. For bones along y this rotation maps x
      // onto y; bones along x need none.
      btMatrix3x3 basis = b.axis == 0 ? btMatrix3x3::getIdentity() : btMatrix3x3(0, 1, 0, 1, 0, 0, 0, 0, -1);
      btTransform inOwn(basis, btVector3(0, 0, 0));
      // The same world frame seen from the parent, so the joint starts exactly at rest and does
      // not jerk the bones on the first step.
      btTransform inParent = parent->getWorldTransform().inverse() * (body->getWorldTransform() * inOwn);
      auto joint = std::make_unique<btConeTwistConstraint>(*body, *parent, inOwn, inParent);
      joint->setLimit(40.0f * SIMD_RADS_PER_DEG, 40.0f * SIMD_RADS_PER_DEG, 20.0f * SIMD_RADS_PER_DEG);
      // True turns off collision between the two joined bones, which could otherwise push against
      // their own joint when bent. Other bones still collide through the kBone mask.
      world_.addConstraint(joint.get(), true);
      joints_.push_back(std::move(joint));
    }
    made[1]->setLinearVelocity(btVector3(0, 0, 2));
  }

  // Declaration order matters: the world keeps pointers to the four objects above it, so they must
  // be built before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  // Views without ownership: chasers_ and traps_ point into bodies_, bones_ into ragdollBodies_.
  std::vector<btRigidBody*> chasers_, traps_, bones_;
  std::vector<std::unique_ptr<btRigidBody>> ragdollBodies_;
  std::vector<std::unique_ptr<btCollisionShape>> ragdollShapes_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

void BM_PhysicsStepBusyCourseRawBullet(benchmark::State& state) {
  RawCourse course;
  course.MakeRagdolls();
  course.Step();
  int steps = 0;
  for (auto _ : state) {
    course.Step();
    // The same interval as in the engine benchmark, so the ragdolls of both are equally far into
    // their fall when measured.
    if (++steps % 50 == 0) {
      state.PauseTiming();
      course.DropRagdolls();
      course.MakeRagdolls();
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = 200 + 10 * 11;
  state.counters["pairs"] = course.pairs();
}
BENCHMARK(BM_PhysicsStepBusyCourseRawBullet)->Unit(benchmark::kMicrosecond);

void BM_GroundRays(benchmark::State& state) {
  Engine engine;
  BuildCourse();
  DropRagdolls();
  // Half a second of simulated time, so the rays meet ragdolls already in their fall rather than
  // in their starting pose.
  for (int i = 0; i < 25; ++i) engine.RunFrame(kStep);
  Random::InitState(7);
  std::vector<Vector3> origins;
  // Drawn before the timing starts and from a fixed seed, so each run casts the same rays and the
  // random numbers cost nothing in the figure. The range covers the full width and length of the
  // tiles.
  for (int i = 0; i < 10000; ++i) origins.push_back({Random::Range(-5.0f, 5.0f), 1.0f, Random::Range(0.0f, kCourseLength)});
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    // One iteration casts the whole batch, so a result of 1 ms means 100 ns per ray. Counting the
    // hits gives the casts a result that is used.
    for (const Vector3& o : origins) hits += Physics::Raycast(o, Vector3::down(), hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays"] = 10000;
}
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMillisecond);
}  // namespace
