#include "runner/PlayerAnimatorSub.h"

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"

void PlayerAnimatorSub::Awake() {
  Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  animator->AddEventHandler("DriveCar", [self = Ref<PlayerAnimatorSub>(this)] {
    if (self) self->DriveCar();
  });
}

void PlayerAnimatorSub::DriveCar() {
  if (Animator* own = GetComponent<Animator>()) own->SetEnabled(false);
  transform()->SetParent(transform_Car->GetChild(0));
  if (Animator* car = transform_Car->gameObject()->GetComponent<Animator>()) car->SetTrigger("Action");
}
