/*
 * Sorts each entering collider with TrapContact's tests, chaser first, so one that passes both is
 * only knocked out.
 */
#include "course/TrapColliderHit.h"

#include "course/TrapContact.h"

void TrapColliderHit::OnTriggerEnter(Collider& other) {
  if (TrapContact::IsChaser(other)) {
    TrapContact::KnockOut(other);
  } else if (TrapContact::IsRunner(other)) {
    TrapContact::KnockBack(0.0f);
  }
}
