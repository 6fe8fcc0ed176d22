#pragma once
// Keeps the set of touching collider pairs from step to step and delivers what began and what
// ended: trigger enter and exit, collision enter. Pairs are ordered by the creation order of
// their colliders, so deliveries are deterministic. The set is updated in place: a step looks up
// each contact's pair, and only pairs that began or ended are sorted and moved.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

class btDispatcher;
class Collider;

class ContactTracker {
 public:
  /// Reads the touching pairs from the dispatcher's manifolds after a step and delivers the
  /// changes.
  void Update(btDispatcher& dispatcher);
  /// The collider left the world: its pairs end without an exit.
  void Forget(const Collider& collider);

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Key key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    /// Deepest contact: its separation [Units: m], point, and normal from b towards a.
    float separation = 0.0f;
    Vector3 point;
    Vector3 normal;
    /// The step in which it was last touching.
    uint64_t step = 0;
  };
  /// The pair in touching_, or null.
  Pair* Touching(const Key& key);
  /// Keeps the deepest point of a pair seen touching in this step.
  void Touch(Pair& into, const Pair& point) const;
  void DeliverEnter(const Pair& pair) const;
  void DeliverExit(const Pair& pair) const;

  /// Sorted by key.
  std::vector<Pair> touching_;
  /// This step's pairs that began and that ended, kept between steps for their storage.
  std::vector<Pair> entered_;
  std::vector<Pair> exited_;
  uint64_t step_ = 0;
};
