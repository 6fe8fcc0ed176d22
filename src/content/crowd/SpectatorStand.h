#pragma once
// A stand of spectators beside the course: a raised box with a crowd generator of either kind
// on its top, the spectators facing the stand's forward (local +z). The crowd is made on the
// generator's first frame.
#include "platform/core/Math.h"

class GameObject;
class Transform;

enum class SpectatorCrowdKind {
  /// Baked clips drawn with GPU instancing: a handful of draw calls for any number.
  Instanced,
  /// Rigid parts played by Animators: one draw per part, for small crowds.
  Skinned,
};

struct SpectatorStandSpec {
  SpectatorCrowdKind kind = SpectatorCrowdKind::Instanced;
  /// Centre of the stand's base on the ground [Units: m].
  Vector3 position;
  /// Turn about y; 0 faces +z, 90 faces +x [Units: degrees].
  float yaw = 0.0f;
  /// Along the stand's local x [Units: m] [Limit: > 1].
  float width = 12.0f;
  /// Along its local z [Units: m] [Limit: > 1].
  float depth = 4.0f;
  /// Height of its top [Units: m] [Limit: > 0].
  float height = 1.5f;
  /// [Limit: >= 0]
  int spectators = 50;
  bool castShadow = false;
  bool receiveShadow = true;
  /// The box and the band along its front edge.
  Color base = Color::FromBytes(205, 210, 225);
  Color trim = Color::FromBytes(255, 120, 60);
  /// A railing along the front edge, or a roof on posts over the crowd; drawn only.
  bool rail = false;
  bool canopy = false;
};

class SpectatorStand {
 public:
  /// Builds the stand under `parent` (the scene root when null) and returns its root object,
  /// named "SpectatorStand"; its child "Crowd" carries the generator.
  static GameObject* Place(const SpectatorStandSpec& layout, Transform* parent = nullptr);
};
