#pragma once
// A course tile with a pit across its whole width in the middle: the same 6 m by 8 m footprint,
// top face and reaction as a plain tile (PlatformTilePrefab), its floor in two pieces. Under the
// root (tagged "Platform", the tile's Animator, no collider of its own):
//   "Visual": the two drawn slabs with a warning strip at the pit's edges and a dark wall inside them, and the theme paints "Paint0".."Paint7", one pivot each with
//     a patch on either piece, all hidden until touched (the plain tile's controller drives them);
//   "FloorNear", "FloorFar": the pieces, each tagged "Platform" with a solid box and its own
//     navigation source; the source reaches kWalkOverEdge over the pit, so a chaser walking up
//     to the end of the mesh stands over the pit's marker, while the pit stays a hole in the mesh;
//   "Drop": a trigger filling the pit, its top level with the floor, on the default layer so
//     that ground rays meet it; untagged and named only "Drop", so nothing else reacts to it;
//   "Quadrant": the pit's dark cover, sunk in the pit, and the stepping squares the runner
//     crosses on (QuadrantPrefab, floor at the top face);
//   "ReactZone": as on a plain tile.
#include <memory>

#include "content/course/PlatformTilePrefab.h"
#include "content/course/QuadrantPrefab.h"

class GameObject;
class Material;
class Mesh;
class Transform;

class GapTilePrefab {
 public:
  /// Length of the pit along the course: a chaser at its edge reaches the far piece with the
  /// smallest jump radius, 3 m [Units: m].
  static constexpr float kGapLength = 2.8f;
  /// Length of each floor piece [Units: m].
  static constexpr float kPieceLength = (PlatformTilePrefab::kLength - kGapLength) * 0.5f;
  /// How far each piece's navigation source reaches over the pit. The mesh keeps half a metre
  /// off its border, so walkable floor ends about 0.5 m past the edge [Units: m].
  static constexpr float kWalkOverEdge = 1.0f;
  /// How deep in the pit its cover lies [Units: m].
  static constexpr float kCoverDepth = 0.45f;

  /// Meshes of the pieces and the pit section shared by every gap tile; materials come from the
  /// plain tiles' kit, so pieces batch with the plain slabs' looks.
  struct Kit {
    Kit();
    std::shared_ptr<Mesh> piece;
    std::shared_ptr<Mesh> paint;
    /// A warning strip along each piece's pit edge.
    std::shared_ptr<Mesh> edge;
    std::shared_ptr<Material> edgeMaterial;
    /// The pit's dark inside wall under each piece's edge.
    std::shared_ptr<Mesh> wall;
    std::shared_ptr<Material> wallMaterial;
    /// Its cover is drawn as an unlit void.
    QuadrantPrefab::Kit pit;
  };

  /// Builds tile number `index` (its bare look alternates as a plain tile's would) under
  /// `parent`. Call inside a PrefabScope or a scene build.
  static GameObject* Build(Transform* parent, const PlatformTilePrefab::Kit& tiles, const Kit& kit, int index);
};
