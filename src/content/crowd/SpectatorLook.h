#pragma once
// The colours and proportions both kinds of spectator share, so a baked and a rigid-part
// crowd look like the same people [Units: m].
#include <array>

#include "platform/core/Math.h"

struct SpectatorLook {
  static constexpr Color kSkin = Color::FromBytes(240, 200, 160);
  static constexpr Color kTrousers = Color::FromBytes(70, 80, 120);
  static constexpr Color kHair = Color::FromBytes(90, 60, 40);
  static constexpr Color kShoes = Color::FromBytes(120, 110, 110);
  static constexpr Color kEyes = Color::FromBytes(255, 255, 255);
  static constexpr Color kPupils = Color::FromBytes(40, 36, 44);
  /// Bright shirts; copies take them in turn.
  static constexpr std::array<Color, 4> kShirts{Color::FromBytes(235, 60, 60), Color::FromBytes(50, 125, 235),
                                                Color::FromBytes(250, 200, 40), Color::FromBytes(60, 190, 100)};

  static constexpr float kLegLength = 0.85f;
  static constexpr float kTorsoLength = 0.55f;
  static constexpr float kTorsoWidth = 0.4f;
  static constexpr float kTorsoDepth = 0.22f;
  static constexpr float kHeadSize = 0.26f;
  static constexpr float kArmLength = 0.62f;
  static constexpr float kArmWidth = 0.09f;
  static constexpr float kLegWidth = 0.12f;
  /// Length of one cheering loop, the baked clip's [Units: s].
  static constexpr float kCheerLength = 1.2f;
};
