#pragma once
// Fills a box or a ring around this object with copies of a template animated by the
// baked-animation player and drawn with GPU instancing. Runs once, on its first frame.
#include "gpuanim/CrowdShapes.h"
#include "platform/core/Behaviour.h"

class GPUInstancingCrowdGenerator : public Behaviour, public CrowdGeneratorFields {
 public:
  void Start() override;
  /// Creates generateNum more copies; each copy's shared material gets GPU instancing.
  void Generate();
};
