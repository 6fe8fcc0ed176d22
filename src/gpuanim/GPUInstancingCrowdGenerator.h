#pragma once
// Fills a box or a ring around this object with copies of a template animated by the
// baked-animation player and drawn with GPU instancing. Runs once, on its first frame.
#include "gpuanim/CrowdShapes.h"
#include "platform/core/Behaviour.h"

class GPUInstancingCrowdGenerator : public Behaviour {
 public:
  using CrowdShapeType = ::CrowdShapeType;
  using RectangleArea = ::RectangleArea;
  using CycleArea = ::CycleArea;
  using ModelForwardAxis = ::ModelForwardAxis;
  using ValueRange = ::ValueRange;

  /// Makes one copy of the crowd member.
  CrowdTemplate crowdTemplate;
  CrowdShapeType crowdShapeType = CrowdShapeType::Rectangle;
  RectangleArea generateInCuboidArea;
  CycleArea generateCycleArea;
  /// [Limit: >= 0]
  int generateNum = 100;
  bool castShadow = false;
  bool receiveShadow = false;

  void Start() override;
  /// Creates generateNum more copies; each copy's shared material gets GPU instancing.
  void Generate();
};
