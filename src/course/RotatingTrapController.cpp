#include "course/RotatingTrapController.h"

#include "course/TrapContact.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

// Turned by an angle about the local axis: Euler angles read back from a rotation are not the
// ones written (about X they fold back at 90 degrees), so adding to them would stick.
void RotatingTrapController::FixedUpdate() {
  Vector3 axis;
  axis[static_cast<int>(rotationAxis)] = 1.0f;
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(rotationSpeed * Time::fixedDeltaTime, axis));
}

// A collider can be both at once: a chaser's collider named like the runner's also knocks the
// runner back here, unlike in a plain hit zone.
void RotatingTrapController::OnTriggerEnter(Collider& other) {
  if (TrapContact::IsChaser(other)) TrapContact::KnockOut(other);
  if (TrapContact::IsRunner(other)) TrapContact::KnockBack(0.0f);
}
