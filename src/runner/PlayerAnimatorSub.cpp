#include "runner/PlayerAnimatorSub.h"

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

void PlayerAnimatorSub::Awake() {
  Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  animator->AddEventHandler("DriveCar", [self = Ref<PlayerAnimatorSub>(this)] {
    if (self) self->DriveCar();
  });
}

void PlayerAnimatorSub::DriveCar() {
  if (Animator* own = GetComponent<Animator>()) own->SetEnabled(false);
  // Kept where it is in the world: the runner may still be coming down from its leap, or a
  // little off the seat, and glides the rest of the way instead of jumping there.
  transform()->SetParent(transform_Car->GetChild(0));
  StartRoutine(SettleOnSeat());
  if (Animator* car = transform_Car->gameObject()->GetComponent<Animator>()) car->SetTrigger("Action");
}

Routine PlayerAnimatorSub::SettleOnSeat() {
  Transform* skin = transform();
  const Vector3 from = skin->localPosition();
  const Quaternion turn = skin->localRotation();
  for (float elapsed = 0.0f; elapsed < kSettleTime; elapsed += Time::deltaTime) {
    const float t = Mathf::SmoothStep(0.0f, 1.0f, elapsed / kSettleTime);
    skin->SetLocalPosition(Vector3::Lerp(from, Vector3::zero(), t));
    skin->SetLocalRotation(Quaternion::Slerp(turn, Quaternion::identity(), t));
    co_await NextFrame{};
  }
  skin->SetLocalPosition(Vector3::zero());
  skin->SetLocalRotation(Quaternion::identity());
}
