/*
 * Picks the transform on demand; collider must be set if rigidbody is null.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Transform* Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }
