#pragma once
// The pictures behind the engine's UI sprites, painted from distance functions: bright, flat,
// with a soft rim, for a mobile HUD. White pictures are meant to be tinted by an image colour.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class UiSpriteArt {
 public:
  struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< premultiplied, bottom row first
    glm::vec4 border{0.0f};     ///< left, bottom, right, top [Units: px]
  };
  /// Every picture, in a fixed order.
  static std::vector<Picture> PaintAll();
};
