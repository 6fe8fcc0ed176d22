#pragma once
// What a layout may ask of the level scene: no more objects of a kind than the scene's pool of
// that kind holds, and every position inside the world. The scene is built with these pools,
// and the layout reader, the capture and the asset validator refuse what exceeds them.
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"
#include "shared/TrapType.h"

class JsonAssetReader;

class LayoutLimits {
 public:
  /// Pool sizes of the level scene [objects].
  static constexpr int kChasers = 27;
  static constexpr int kBuildings = 38;
  static constexpr int kPlatformTiles = 60;
  static constexpr int kTrapsPerKind = 2;

  /// The box every coordinate of a layout lies in, x, y and z [Units: m]. Generous around the
  /// courses (the shipped layouts span x -9..9, y 0..5, z -2.5..444; the tile pool ends at
  /// z 480), and small enough that the navigation bake over the whole box stays within a few
  /// hundred MB and that a step of a metre along it is still a step in a float.
  static constexpr std::array<float, 3> kWorldMin{-250.0f, -250.0f, -250.0f};
  static constexpr std::array<float, 3> kWorldMax{250.0f, 250.0f, 1000.0f};

  /// The pool of one trap kind [objects].
  static constexpr int TrapPool(TrapType) { return kTrapsPerKind; }

  /// Reads [x, y, z] at `path` into `out`: three finite numbers inside the world box. False
  /// (the error recorded in `r`, naming the axis and the bound) otherwise.
  static bool ReadPosition(JsonAssetReader& r, const nlohmann::json& value, const std::string& path, Vector3& out);
  /// "30 chasers, the level scene holds 27" for an error about a count beyond its pool.
  static std::string Beyond(int count, const std::string& what, int pool);
};
