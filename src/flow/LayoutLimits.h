#pragma once
// What a layout may ask of the level scene at most: objects of each kind, and every position
// inside the world. The scene's pools are sized from the layouts found (LayoutPools), so these
// bounds keep a layout's counts to what a phone can build and play; the layout reader, the
// capture and the asset validator refuse what exceeds them.
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"
#include "shared/TrapType.h"

class JsonAssetReader;

class LayoutLimits {
 public:
  /// Objects of one kind in a layout [objects]. The tiles' bound keeps the course, 8 m a tile,
  /// inside the world box.
  static constexpr int kMaxChasers = 2000;
  static constexpr int kMaxBuildings = 500;
  static constexpr int kMaxPlatformTiles = 120;
  static constexpr int kMaxTrapsPerKind = 100;

  /// The box every coordinate of a layout lies in, x, y and z [Units: m]. Generous around the
  /// courses (the shipped layouts span x -9..9, y 0..5, z -2.5..444; the tile pool ends at
  /// z 480), and small enough that the navigation bake over the whole box stays within a few
  /// hundred MB and that a step of a metre along it is still a step in a float.
  static constexpr std::array<float, 3> kWorldMin{-250.0f, -250.0f, -250.0f};
  static constexpr std::array<float, 3> kWorldMax{250.0f, 250.0f, 1000.0f};

  /// Traps of one kind in a layout [objects].
  static constexpr int MaxTraps(TrapType) { return kMaxTrapsPerKind; }

  /// Reads [x, y, z] at `path` into `out`: three finite numbers inside the world box. False
  /// (the error recorded in `r`, naming the axis and the bound) otherwise.
  static bool ReadPosition(JsonAssetReader& r, const nlohmann::json& value, const std::string& path, Vector3& out);
  /// "2001 chasers, a layout holds at most 2000" for an error about a count beyond its bound.
  static std::string Beyond(int count, const std::string& what, int most);
};
