#pragma once
// The areas a crowd generator fills, how a copy is made, and the fields both generators share.
#include <functional>

class GameObject;

enum class CrowdShapeType {
  Rectangle = 0,
  Cycle = 1,
};

/// Which of the template's own axes faces the centre of a ring.
enum class ModelForwardAxis {
  TransformForward = 0,
  TransformBackward = 1,
  TransformUpward = 2,
  TransformDownward = 3,
  TransformRight = 4,
  TransformLeft = 5,
};

/// A box centred on the generator, in its local axes [Units: m].
struct RectangleArea {
  /// Along local x.
  float width = 10.0f;
  /// Along local z.
  float length = 20.0f;
  /// Along local y.
  float height = 20.0f;
};

/// A ring in the generator's local XZ plane [Units: m].
struct CycleArea {
  /// [Limit: 0..radius]
  float innerHollowRadius = 7.0f;
  float radius = 10.0f;
  ModelForwardAxis modelForwardAxis = ModelForwardAxis::TransformForward;
};

struct ValueRange {
  float minValue = 1.0f;
  float maxValue = 1.0f;
};

/// Builds one copy of a crowd's template at the scene root, posed as the template is; content
/// supplies it as it would a prefab.
using CrowdTemplate = std::function<GameObject*()>;

/// What to copy, where, how many, and the copies' shadow flags.
struct CrowdGeneratorFields {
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
};
