/*
 * Answers a component's questions about place, name and tag from its game object, which must be
 * set by then.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }
