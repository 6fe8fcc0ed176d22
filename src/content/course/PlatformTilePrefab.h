#pragma once
// A course tile, 6 m wide and 8 m long, with its top face at the root's height + 0.5. Under the
// root (tagged "Platform", solid box, the tile's Animator):
//   "Visual": the drawn slab; its children "Paint0".."Paint7" are the theme colours laid on top,
//     all hidden until touched;
//   "ReactZone": a trigger over the top face on the ignore-ray-cast layer, with the Platform.
// The controller: int "ThemeID", bool "Action"; "Idle" shows no paint, "Theme<i>" lays paint i
// with a small dip of the slab, entered when "Action" is set with "ThemeID" i.
#include <memory>

#include "content/course/PlatformThemes.h"
#include "platform/core/Math.h"

class Animator;
class AnimatorController;
class GameObject;
class Material;
class Mesh;
class Transform;

class PlatformTilePrefab {
 public:
  static constexpr float kWidth = 6.0f;
  static constexpr float kLength = 8.0f;
  static constexpr float kThickness = 1.0f;
  /// The theme paint lies just above the top face, in "Visual"'s frame [Units: m].
  static constexpr float kPaintLift = 0.51f;

  /// Meshes, materials and the controller shared by every tile of a course.
  struct Kit {
    Kit();
    std::shared_ptr<Mesh> slab;
    std::shared_ptr<Mesh> paint;
    /// Two untouched looks that alternate along the course.
    std::shared_ptr<Material> bare[2];
    std::shared_ptr<Material> themes[PlatformThemes::kCount];
    std::shared_ptr<const AnimatorController> controller;
  };

  /// Builds tile number `index` (its bare look alternates) under `parent`. Call inside a
  /// PrefabScope or a scene build.
  static GameObject* Build(Transform* parent, const Kit& kit, int index);
  /// Adds the "ReactZone" over a tile's whole top, playing `animator` (the tile's controller).
  static void AddReactZone(GameObject* tile, Animator* animator);
};
