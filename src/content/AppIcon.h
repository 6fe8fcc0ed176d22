#pragma once
// The game's icon, painted by code like everything else the player sees: a white runner in
// mid-stride on a rounded orange square. The desktop icons are written from it at build time
// and the window shows it too.
#include <cstdint>
#include <vector>

class AppIcon {
 public:
  /// size × size RGBA8 pixels, the top row first, transparent outside the rounded square.
  /// [Limit: size >= 8]
  static std::vector<uint8_t> Paint(int size);
};
