/*
 * Answers ray and sphere queries by running Bullet tests with callbacks that turn Bullet objects
 * back into colliders and apply the layer mask. Both kinds of query synchronise transforms first,
 * so that moved objects are tested where they are now. The returned collider pointers are not
 * owned by the caller.
 */
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Layer n is bit n of the mask: layer 3 tests 1 << 3 = 8. The layer must be a valid shift count
// for an int.
bool OnLayers(const Collider& c, int layerMask) { return (layerMask & (1 << c.gameObject()->layer())) != 0; }

/// Nearest hit that passes the layer mask. Bullet's ray test against convex shapes (the
/// sub-simplex cast) reports nothing for a ray that starts inside, and back faces of meshes are
/// filtered, so a ray never hits what holds its origin.
class NearestHit final : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestHit(int layerMask) : layerMask_(layerMask) { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Parts of a compound arrive with their child index in the triangle slot.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, index);
    // Returning the current fraction rejects the hit without shortening the ray, so colliders
    // behind it can still be found. An accepted hit lowers the fraction, and Bullet then passes
    // over anything farther away.
    if (!c || !OnLayers(*c, layerMask_)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    // A normal given in the object's space is only rotated, as directions have no position.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  Collider* collider = nullptr;
  btVector3 normal;

 private:
  int layerMask_;
};

// Gathers the collider behind each touching contact point with the probe. One collider can appear
// several times, once per point, so the caller must remove duplicates.
class Overlaps final : public btCollisionWorld::ContactResultCallback {
 public:
  Overlaps(const btCollisionObject* probe, int layerMask) : probe_(probe), layerMask_(layerMask) {}

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are near but still apart; a distance of exactly 0 counts as
    // an overlap.
    if (cp.getDistance() > 0.0f) return 0.0f;
    // The probe may arrive on either side of the pair, and the child index has to come from the
    // other side.
    bool probeFirst = w0->getCollisionObject() == probe_;
    Collider* c = probeFirst ? PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1)
                             : PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    if (c && OnLayers(*c, layerMask_)) found.push_back(c);
    return 0.0f;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject* probe_;
  int layerMask_;
};
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
  Vector3 dir = direction.normalized();
  float length = std::min(maxDistance, MaxRayLength);
  // The negated comparison also turns away a NaN length, and a zero direction has no ray to cast.
  // An infinite distance has already been cut to MaxRayLength, which keeps the end point finite.
  if (dir == Vector3::zero() || !(length > 0.0f)) return false;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncTransforms();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(Vector3(glm::vec3(origin) + glm::vec3(dir) * length));
  NearestHit result(layerMask);
  world.bulletWorld().rayTest(from, to, result);
  if (!result.collider) return false;
  hit.collider = result.collider;
  // The fraction runs along the cut ray, not maxDistance: 0.25 of a 40 m ray is 10 m.
  hit.distance = result.m_closestHitFraction * length;
  hit.point = glm::vec3(origin) + glm::vec3(dir) * hit.distance;
  hit.normal = FromBt(result.normal).normalized();
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncTransforms();
  btSphereShape sphere(std::max(radius, 0.0f));
  btCollisionObject probe;
  // The probe is never added to the world, so a stack object and shape are enough for the test.
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlaps result(&probe, layerMask);
  world.bulletWorld().contactTest(&probe, result);
  std::vector<Collider*>& out = result.found;
  // Sorting brings repeats of one collider together, which std::unique needs, and gives callers a
  // stable order.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& value) { PhysicsWorld::Get().SetGravity(value); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
