/*
 * Holds the scene's look in static members. The initialiser of g_defaults calls Reset, so the
 * defaults are in place before main.
 */
#include "platform/render/RenderSettings.h"

Color RenderSettings::ambientLight;
bool RenderSettings::fog;
Color RenderSettings::fogColor;
FogMode RenderSettings::fogMode;
float RenderSettings::fogStartDistance;
float RenderSettings::fogEndDistance;
float RenderSettings::fogDensity;
Color RenderSettings::skyColor;
Color RenderSettings::horizonColor;

namespace {
// Stays below the definitions: statics of one file initialise in order, so the colours are
// constructed before Reset fills them.
const bool g_defaults = (RenderSettings::Reset(), true);
}

void RenderSettings::Reset() {
  ambientLight = Color(0.45f, 0.48f, 0.55f, 1.0f);
  fog = false;
  fogColor = Color(0.75f, 0.85f, 0.95f, 1.0f);
  fogMode = FogMode::Linear;
  fogStartDistance = 20.0f;
  fogEndDistance = 120.0f;
  fogDensity = 0.01f;
  skyColor = Color(0.35f, 0.62f, 0.95f, 1.0f);
  horizonColor = Color(0.80f, 0.90f, 1.0f, 1.0f);
}
