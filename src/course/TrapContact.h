#pragma once
// What a trap does to whoever enters its hit zone: a chaser is knocked out as a ragdoll, the
// runner is knocked back, and the chasers near where the knock-back throws it are dazed for its
// recovery, so that one bump is a setback and not a catch.
class Collider;

class TrapContact {
 public:
  /// The collider is a chaser's own collider.
  static bool IsChaser(const Collider& other);
  /// The collider is the runner's trigger collider.
  static bool IsRunner(const Collider& other);
  /// Turns on the ragdoll of the chaser the collider belongs to.
  static void KnockOut(Collider& chaser);
  /// Knocks the level's runner back, unless it is already hit, recovering or dead.
  static void KnockBack(float force);
};
