/*
 * Turns a list of bones into jointed bodies and switches the whole set between kinematic and
 * falling. Build fills two parallel lists, one entry per bone that has a transform, and SetActive
 * later walks them. A joint finds its parent's body on the parent's object, so parents must come
 * earlier in the list.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

void Ragdoll::Build(const std::vector<RagdollBone>& bones) {
  // Inactive first, so that nothing joins the world half built.
  gameObject()->SetActive(false);
  for (const RagdollBone& entry : bones) {
    if (!entry.bone) {
      Log::Error("Ragdoll: a bone without a transform is skipped.");
      continue;
    }
    GameObject* go = entry.bone->gameObject();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(entry.mass);
    body->SetIsKinematic(true);
    Collider* collider = nullptr;
    if (entry.shape == RagdollBone::Shape::Capsule) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(entry.radius);
      capsule->SetHeight(entry.height);
      capsule->SetDirection(entry.direction);
      collider = capsule;
    } else {
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize(entry.size);
      collider = box;
    }
    collider->SetCenter(entry.center);
    collider->SetEnabled(false);
    // Stored before the parent checks, so a root or misordered bone still switches with the rest.
    bodies_.push_back(body);
    colliders_.push_back(collider);
    if (!entry.parent) continue;
    Rigidbody* parentBody = entry.parent->gameObject()->GetComponent<Rigidbody>();
    if (!parentBody) {
      Log::Error("Ragdoll: bone '" + go->name() + "' is listed before its parent; it hangs free.");
      continue;
    }
    auto* joint = go->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parentBody);
    Vector3 axis;
    // The direction's number is the component index, so the enum must keep x, y, z order.
    axis[static_cast<int>(entry.direction)] = 1.0f;
    joint->SetAxis(axis);
    // The swing axis must not be parallel to the twist axis: X takes up, Y and Z take right.
    joint->SetSwingAxis(entry.direction == CapsuleCollider::X ? Vector3::up() : Vector3::right());
    joint->SetSwingLimits(entry.swingLimit, entry.swingLimit);
    joint->SetTwistLimit(entry.twistLimit);
  }
}

void Ragdoll::SetActive(bool active) {
  gameObject()->SetActive(active);
  for (Collider* c : colliders_) c->SetEnabled(active);
  for (Rigidbody* b : bodies_) b->SetIsKinematic(!active);
}
