#pragma once
// Scene-wide look: ambient light, fog and the sky colours.
#include "platform/core/Math.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static Color ambientLight;
  static bool fog;
  static Color fogColor;
  static FogMode fogMode;
  /// Linear fog [Units: m from the camera].
  static float fogStartDistance;
  static float fogEndDistance;
  /// Exponential fog [Units: 1/m].
  static float fogDensity;
  /// What Skybox cameras clear to: a gradient from the horizon up.
  static Color skyColor;
  static Color horizonColor;

  /// Back to the defaults (tests).
  static void Reset();
};
