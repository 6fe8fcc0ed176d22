/*
 * Registers the light by pointer while enabled, so disabling must take it out.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

void Light::OnEnable() { Engine::Current().System<RenderSystem>().Add(this); }
void Light::OnDisable() { Engine::Current().System<RenderSystem>().Remove(this); }
