#pragma once
// Keeps a stage camera's subject in the band of the screen left free between two widgets, on
// any screen shape: each frame it sets the camera's distance so the subject fills a share of the
// band's height, and its aim so the subject's middle sits at the band's middle.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class RectTransform;

class StageFraming final : public Behaviour {
 public:
  /// The band lies under `above`'s rectangle and over `below`'s.
  RectTransform* above = nullptr;
  RectTransform* below = nullptr;
  /// Where the subject stands, and its height [Units: world position, m].
  Vector3 subjectBase;
  float subjectHeight = 2.4f;
  /// Share of the band's height the subject fills [Range: 0..1].
  float fill = 0.85f;
  /// How far the camera looks down on the subject [Units: degrees].
  float pitch = 8.0f;

  void LateUpdate() override;
};
