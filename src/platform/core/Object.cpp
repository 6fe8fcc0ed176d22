/*
 * Gives each object a running number and a shared alive flag, and passes destroy and keep requests
 * to the current Engine.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<bool>(true)), instanceId_(g_nextInstanceId++) {}

Object::~Object() { *alive_ = false; }

void Object::Destroy(Object* obj, float delay) {
  if (obj) Engine::Current().Destroy(obj, delay);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (obj) Engine::Current().DontDestroyOnLoad(obj);
}
