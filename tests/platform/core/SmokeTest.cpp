/*
 * Runs one frame with a single object to show that the engine starts up.
 */
#include <gtest/gtest.h>
#include "platform/core/Engine.h"
TEST(Smoke, Engine) { Engine e; GameObject::Create("a"); e.RunFrame(1/60.f); }
