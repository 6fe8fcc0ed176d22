#pragma once
// What a layout may ask of the level scene at most: objects of each kind, and every position
// inside the world. The scene's pools are sized to the layout played (LayoutPools), so these
// bounds keep a layout's counts to what the game builds and plays within its frame budget; the
// layout reader, the capture and the asset validator refuse what exceeds them.
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"
#include "shared/TrapType.h"

class JsonAssetReader;

class LayoutLimits {
 public:
  /// Objects of one kind in a layout [objects]. The tiles' bound keeps the course, 8 m a tile,
  /// inside the world box. The others are what keeps a level within a 16 ms frame, measured on
  /// the Release build, headless, the bot playing layout 29 (56 tiles) with one kind raised and
  /// the rest as shipped, one run a core on a 15-core AMD EPYC: mean frame cost
  ///   chasers    27: 0.2 ms, 200: 1.3, 400: 3.9, 600: 6.7, 800: 10.3, 900: 12.1, 1000: 15.3,
  ///              1100: 17.3, 1200: 19.1;
  ///   buildings 500: 0.6 ms; traps, 98 of a kind: 0.2 to 0.4 ms, 98 of every kind: 0.8 ms;
  ///   900 chasers with 500 buildings and 10 or 20 traps of every kind: 13 ms.
  /// Chasers are what costs; 900 leaves room for the rest of a layout.
  static constexpr int kMaxChasers = 900;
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
