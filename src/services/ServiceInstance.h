#pragma once
// The creation rule of the reporting managers: the first one becomes `instance` and its object
// survives scene loads; the object of any later one is destroyed at once.
#include "platform/core/GameObject.h"

template <class Manager>
void ClaimServiceInstance(Manager*& instance, Manager* created) {
  if (instance) {
    Object::Destroy(created->gameObject());
    return;
  }
  instance = created;
  Object::DontDestroyOnLoad(created->gameObject());
}
