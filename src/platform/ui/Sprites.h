#pragma once
// The engine's generated UI sprites, looked up by name. Made on first use into the shared atlas.
//  sliced, white (tint them): panel, panel_small, button (raised face), bar, bar_frame, shadow,
//                              focus (the keyboard focus's outline)
//  shapes, white: circle, ring, glow
//  icons in colour: coin, key, key_off (grey), chest, lock, star
//  icons in white: gear, speaker_on, speaker_off, vibration, vibration_off, hanger, video, play,
//                  arrow, check, cross
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

class Sprites {
 public:
  /// The sprite of that name; nullptr (with a logged error) when there is none.
  static const Sprite* Get(const std::string& name);
  /// True when a sprite of that name exists; never logs.
  static bool Has(const std::string& name);
  /// Every sprite name, in the order they were made.
  static std::vector<std::string> Names();
  /// A single white texel area: what an image without a sprite draws with.
  static const Sprite* White();
  /// Packs a picture made by the game (premultiplied RGBA, bottom row first) and names it; a
  /// name already taken returns the sprite that has it, unchanged.
  static const Sprite* Add(const std::string& name, int width, int height, const uint8_t* rgba, glm::vec4 border = glm::vec4(0.0f));
};
