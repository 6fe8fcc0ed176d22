/*
 * Makes one member of a crowd and puts it in place. Spawn asks the template for an object, draws a
 * random spot in the box or ring, and works out position and rotation from the generator's
 * transform. Only then does it set the pose, parent the copy and apply the shadow flags, so a
 * template that yields nothing leaves the scene as it was.
 */
#include "gpuanim/CrowdPlacement.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

namespace {

// The axes are read from the transform as it stands now. An unlisted value clears known and gives
// a zero vector, which has no direction to turn from.
Vector3 Axis(const Transform& t, ModelForwardAxis axis, bool& known) {
  known = true;
  switch (axis) {
    case ModelForwardAxis::TransformForward: return t.forward();
    case ModelForwardAxis::TransformBackward: return glm::vec3(t.forward()) * -1.0f;
    case ModelForwardAxis::TransformUpward: return t.up();
    case ModelForwardAxis::TransformDownward: return glm::vec3(t.up()) * -1.0f;
    case ModelForwardAxis::TransformRight: return t.right();
    case ModelForwardAxis::TransformLeft: return glm::vec3(t.right()) * -1.0f;
  }
  known = false;
  return Vector3::zero();
}

}  // namespace

GameObject* CrowdPlacement::Spawn(Transform& generator, const CrowdGeneratorFields& crowd) {
  GameObject* copy = crowd.crowdTemplate ? crowd.crowdTemplate() : nullptr;
  if (!copy) {
    Log::Error("Crowd generator " + generator.gameObject()->name() + ": the template made no object");
    return nullptr;
  }
  Transform* t = copy->transform();
  // Taken before the copy is posed below, since that call overwrites it. It is the rightmost
  // factor in both products, so it is applied first.
  const Quaternion templateRotation = t->rotation();
  Vector3 position;
  Quaternion rotation;
  if (crowd.crowdShapeType == CrowdShapeType::Cycle) {
    const Vector3 d = Vector3(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f)).normalized();
    const float r = Random::Range(crowd.generateCycleArea.innerHollowRadius, crowd.generateCycleArea.radius);
    // The direction has length 1, so r is the distance from the centre: (0.6, 0, 0.8) with r = 10
    // gives the local point (6, 0, 8).
    position = generator.TransformPoint(glm::vec3(d) * r);
    bool known = false;
    const Vector3 axis = Axis(*t, crowd.generateCycleArea.modelForwardAxis, known);
    const Vector3 toCentre = Vector3(glm::vec3(generator.position()) - glm::vec3(position)).normalized();
    Quaternion turn;
    // The shortest arc between two directions; glm::rotation expects unit vectors. A copy exactly
    // on the centre has no direction to it, so the arc is left out.
    if (known && toCentre.sqrMagnitude() > 0.0f) turn = glm::rotation(glm::vec3(axis.normalized()), glm::vec3(toCentre));
    rotation = generator.rotation() * turn * templateRotation;
  } else {
    const RectangleArea& box = crowd.generateInCuboidArea;
    // Halving each size centres the box on the generator: a width of 10 gives x from -5 to 5.
    const Vector3 local(Random::Range(-box.width / 2, box.width / 2), Random::Range(-box.height / 2, box.height / 2),
                        Random::Range(-box.length / 2, box.length / 2));
    position = generator.TransformPoint(local);
    rotation = generator.rotation() * templateRotation;
  }
  t->SetPositionAndRotation(position, rotation);
  t->SetParent(&generator, true);
  for (Renderer* r : copy->GetComponentsInChildren<Renderer>(true)) {
    r->shadowCastingMode = crowd.castShadow ? ShadowCastingMode::On : ShadowCastingMode::Off;
    r->receiveShadows = crowd.receiveShadow;
  }
  return copy;
}
