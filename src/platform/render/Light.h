#pragma once
// The directional light: it shines along its transform's forward and casts the shadow map.
// The first enabled light is the one used.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  Color color = Color::white();
  /// [Range: 0..8]
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  /// How dark shadows are [Range: 0..1].
  float shadowStrength = 0.6f;
  /// Shadows reach this far in front of the main camera [Units: m].
  float shadowDistance = 40.0f;
  /// Depth offset against acne [Units: shadow-map depth].
  float shadowBias = 0.002f;

  void OnEnable() override;
  void OnDisable() override;
};
