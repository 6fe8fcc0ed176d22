#include "platform/physics/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

void Ragdoll::Build(const std::vector<RagdollBone>& bones) {
  // Inactive first, so that nothing joins the world half built.
  gameObject()->SetActive(false);
  for (const RagdollBone& spec : bones) {
    if (!spec.bone) {
      Log::Error("Ragdoll: a bone without a transform is skipped.");
      continue;
    }
    GameObject* go = spec.bone->gameObject();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(spec.mass);
    body->SetIsKinematic(true);
    Collider* collider = nullptr;
    if (spec.shape == RagdollBone::Shape::Capsule) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(spec.radius);
      capsule->SetHeight(spec.height);
      capsule->SetDirection(spec.direction);
      collider = capsule;
    } else {
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize(spec.size);
      collider = box;
    }
    collider->SetCenter(spec.center);
    collider->SetEnabled(false);
    bodies_.push_back(body);
    colliders_.push_back(collider);
    if (!spec.parent) continue;
    Rigidbody* parentBody = spec.parent->gameObject()->GetComponent<Rigidbody>();
    if (!parentBody) {
      Log::Error("Ragdoll: bone '" + go->name() + "' is listed before its parent; it hangs free.");
      continue;
    }
    auto* joint = go->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    Vector3 axis;
    axis[static_cast<int>(spec.direction)] = 1.0f;
    joint->SetAxis(axis);
    joint->SetSwingAxis(spec.direction == CapsuleCollider::X ? Vector3::up() : Vector3::right());
    joint->SetSwingLimits(spec.swingLimit, spec.swingLimit);
    joint->SetTwistLimit(spec.twistLimit);
  }
}

void Ragdoll::SetActive(bool active) {
  gameObject()->SetActive(active);
  for (Collider* c : colliders_) c->SetEnabled(active);
  for (Rigidbody* b : bodies_) b->SetIsKinematic(!active);
}
