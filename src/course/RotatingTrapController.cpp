#include "course/RotatingTrapController.h"

#include "course/TrapContact.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void RotatingTrapController::FixedUpdate() {
  Vector3 euler = transform()->localEulerAngles();
  euler[static_cast<int>(rotationAxis)] += rotationSpeed * Time::fixedDeltaTime;
  transform()->SetLocalEulerAngles(euler);
}

// A collider can be both at once: a chaser's collider named like the runner's also knocks the
// runner back here, unlike in a plain hit zone.
void RotatingTrapController::OnTriggerEnter(Collider& other) {
  if (TrapContact::IsChaser(other)) TrapContact::KnockOut(other);
  if (TrapContact::IsRunner(other)) TrapContact::KnockBack(0.0f);
}
