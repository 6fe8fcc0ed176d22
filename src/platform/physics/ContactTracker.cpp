#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// A new solid contact counts from this separation on, like a contact offset [Units: m]; an
// existing one lasts while Bullet keeps any point of it.
constexpr float kContactOffset = 0.01f;

/// Calls `fn` on every behaviour of the collider's object and of its body's object. Disabled
/// behaviours hear contacts too, so they can enable themselves in response.
template <class Fn>
void Send(const Collider& c, const Fn& fn) {
  // Collected first: a callback may add components.
  std::vector<Behaviour*> receivers = c.gameObject()->behaviours();
  if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject()) {
    const auto& more = rb->gameObject()->behaviours();
    receivers.insert(receivers.end(), more.begin(), more.end());
  }
  for (Behaviour* b : receivers) {
    if (!b->IsDestroying()) fn(*b);
  }
}

Collision Seen(const Collider& self, Collider& other, const Vector3& point, const Vector3& normalTowardsSelf) {
  Collision c;
  c.collider = &other;
  c.gameObject = other.gameObject();
  c.rigidbody = other.attachedRigidbody();
  c.point = point;
  c.normal = normalTowardsSelf;
  c.relativeVelocity = glm::vec3(PhysicsWorld::VelocityOf(other)) - glm::vec3(PhysicsWorld::VelocityOf(self));
  return c;
}
}  // namespace

ContactTracker::Pair* ContactTracker::Touching(const Key& key) {
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
  return it != touching_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Touch(Pair& into, const Pair& point) const {
  // The deepest point stands for the pair; of equally deep ones, the first met.
  if (into.step == step_ && into.separation <= point.separation) return;
  into = point;
  into.step = step_;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  ++step_;
  entered_.clear();
  exited_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Points of one manifold mostly belong to one pair: look it up once per run of points.
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    bool eligible = false;
    Pair* known = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = PhysicsWorld::ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = PhysicsWorld::ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      bool swapped = a->creationOrder() > b->creationOrder();
      if (swapped) std::swap(a, b);
      Key key{a->creationOrder(), b->creationOrder()};
      if (a != lastA || b != lastB) {
        lastA = a;
        lastB = b;
        Rigidbody* ra = a->attachedRigidbody();
        Rigidbody* rb = b->attachedRigidbody();
        eligible = (ra || rb) && ra != rb;
        known = eligible ? Touching(key) : nullptr;
      }
      if (!eligible) continue;
      bool trigger = a->isTrigger() || b->isTrigger();
      float d = pt.getDistance();
      // The solver may stop a body a little before touching: an impulse counts as touching.
      bool counts = trigger ? d < 0.0f : (known || d <= kContactOffset || pt.getAppliedImpulse() > 0.0f);
      if (!counts) continue;
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      Pair seen{key, a, b, trigger, d, point, swapped ? -normal : normal, step_};
      if (known) {
        Touch(*known, seen);
        continue;
      }
      auto began = std::find_if(entered_.begin(), entered_.end(), [&key](const Pair& p) { return p.key == key; });
      if (began == entered_.end()) {
        entered_.push_back(seen);
      } else {
        Touch(*began, seen);
      }
    }
  }
  // Pairs not seen in this step have ended; triggers report it.
  for (const Pair& p : touching_) {
    if (p.step != step_ && p.trigger) exited_.push_back(p);
  }
  std::erase_if(touching_, [this](const Pair& p) { return p.step != step_; });
  std::sort(entered_.begin(), entered_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  size_t kept = touching_.size();
  touching_.insert(touching_.end(), entered_.begin(), entered_.end());
  std::inplace_merge(touching_.begin(), touching_.begin() + static_cast<std::ptrdiff_t>(kept), touching_.end(),
                     [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Callbacks may disable, move or destroy colliders: each event checks that both are still in
  // the world.
  for (const Pair& p : entered_) DeliverEnter(p);
  for (const Pair& p : exited_) DeliverExit(p);
}

void ContactTracker::DeliverEnter(const Pair& p) const {
  if (!PhysicsWorld::InWorld(*p.a) || !PhysicsWorld::InWorld(*p.b)) return;
  if (p.trigger) {
    Send(*p.a, [&p](Behaviour& x) { x.OnTriggerEnter(*p.b); });
    Send(*p.b, [&p](Behaviour& x) { x.OnTriggerEnter(*p.a); });
    return;
  }
  Collision seenByA = Seen(*p.a, *p.b, p.point, p.normal);
  Collision seenByB = Seen(*p.b, *p.a, p.point, -p.normal);
  Send(*p.a, [&seenByA](Behaviour& x) { x.OnCollisionEnter(seenByA); });
  Send(*p.b, [&seenByB](Behaviour& x) { x.OnCollisionEnter(seenByB); });
}

void ContactTracker::DeliverExit(const Pair& p) const {
  if (!PhysicsWorld::InWorld(*p.a) || !PhysicsWorld::InWorld(*p.b)) return;
  Send(*p.a, [&p](Behaviour& x) { x.OnTriggerExit(*p.b); });
  Send(*p.b, [&p](Behaviour& x) { x.OnTriggerExit(*p.a); });
}

void ContactTracker::Forget(const Collider& collider) {
  uint64_t id = collider.creationOrder();
  std::erase_if(touching_, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
}
