// Each palette keeps apart the colours a player must tell apart, as the vision it is meant for
// sees them: the normal palette in normal vision, the red-green one in protanopia and
// deuteranopia, the blue-yellow one in tritanopia. Vision is simulated by Machado, Oliveira and
// Fernandes' matrices (2009, severity 1) on linear RGB; the difference is CIE76 ΔE in CIELAB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/course/CourseColors.h"
#include "content/course/GroupLook.h"
#include "content/course/PlatformThemes.h"
#include "content/course/PlatformTilePrefab.h"
#include "content/runner/RunnerSkins.h"
#include "flow/AgentObjectDataFile.h"
#include "framework/ColourPalette.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "TestPaths.h"

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char* name;
  Matrix m;
};

constexpr Vision kNormal{"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
constexpr Vision kProtan{"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}};
constexpr Vision kDeutan{"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}};
constexpr Vision kTritan{"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};

double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

std::array<double, 3> Lab(const Color& c, const Vision& vision) {
  const std::array<double, 3> rgb{Linear(c.r), Linear(c.g), Linear(c.b)};
  std::array<double, 3> seen{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) seen[i] += vision.m[i][j] * rgb[j];
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  // Linear sRGB to XYZ (D65), relative to the white point.
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE(const Color& a, const Color& b, const Vision& vision) {
  const auto la = Lab(a, vision), lb = Lab(b, vision);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Apart at a glance on a small screen: about ten times the least difference anyone notices.
constexpr double kLeastDifference = 20.0;

struct Named {
  std::string name;
  Color colour;
};

struct Pair {
  std::string what;
  Color a, b;
};

// Every pair the player must tell apart, in `kind`.
std::vector<Pair> PairsIn(ColourPalette::Kind kind, const AgentObjectDataFile::Library& tunings) {
  // The bare tiles under every group's tint; the wardrobe's themes besides for the chasers (a
  // theme such as the hazard stripes wears the traps' own colours on purpose).
  std::vector<Named> bareTiles;
  PlatformTilePrefab::Kit kit;
  for (size_t g = 0; g < GroupLook::All().size(); ++g) {
    for (int bare : {0, 1}) bareTiles.push_back({"bare tile " + std::to_string(bare) + " of group " + std::to_string(g), GroupLook::All()[g].TintTile(kit.bare[bare]->color())});
  }
  std::vector<Named> tiles = bareTiles;
  for (int i = 0; i < PlatformThemes::kCount; ++i) tiles.push_back({"theme " + std::to_string(i), PlatformThemes::kPaint[static_cast<size_t>(i)]});

  std::vector<Named> chasers;
  for (const auto& [name, tuning] : tunings) chasers.push_back({"chaser " + name, ColourPalette::Chaser(tuning->AgentColor, kind)});

  const std::vector<Named> traps{{"hazard red", CourseColors::kHazardRed}, {"hazard orange", CourseColors::kHazardOrange}, {"hazard yellow", CourseColors::kHazardYellow},
                                 {"blue door", CourseColors::kDoorBlue}, {"green door", CourseColors::kDoorGreen}};

  std::vector<Pair> pairs;
  for (const Named& chaser : chasers) {
    // The normal palette's six tuned chaser colours include some as dark as a dark skin; there
    // the runner's outline sets it apart. The others give every chaser one colour, chosen so.
    for (int s = 0; s < RunnerSkins::kCount && kind != ColourPalette::Kind::Normal; ++s) {
      const RunnerSkins::Look& look = RunnerSkins::LookOf(s);
      pairs.push_back({std::string("runner ") + look.name + " / " + chaser.name, look.shirt, chaser.colour});
    }
    for (const Named& tile : tiles) pairs.push_back({chaser.name + " / " + tile.name, chaser.colour, tile.colour});
  }
  for (const Named& trap : traps) {
    for (const Named& tile : bareTiles) pairs.push_back({trap.name + " / " + tile.name, ColourPalette::Recolour(trap.colour, kind), tile.colour});
  }
  pairs.push_back({"blue door / green door", ColourPalette::Recolour(CourseColors::kDoorBlue, kind), ColourPalette::Recolour(CourseColors::kDoorGreen, kind)});

  // The road map: its stops against each other, and the white level numbers on each.
  const std::vector<Named> stops{{"stop passed", ColourPalette::Recolour(Color::FromBytes(90, 210, 110), kind)},
                                 {"stop current", ColourPalette::Recolour(Color::FromBytes(255, 170, 30), kind)},
                                 {"stop not reached", ColourPalette::Recolour(Color::FromBytes(120, 130, 160), kind)}};
  for (size_t i = 0; i < stops.size(); ++i) {
    for (size_t j = i + 1; j < stops.size(); ++j) pairs.push_back({stops[i].name + " / " + stops[j].name, stops[i].colour, stops[j].colour});
  }
  return pairs;
}
}  // namespace

TEST(PaletteVisionTest, EveryPairStaysApartInTheVisionItsPaletteIsFor) {
  Engine engine;
  AgentObjectDataFile::Library tunings;
  std::string error;
  ASSERT_TRUE(AgentObjectDataFile::ReadFolder(TestPaths::SourceDir() + "/assets/agents", tunings, error)) << error;
  ASSERT_FALSE(tunings.empty());

  struct Case {
    ColourPalette::Kind kind;
    std::vector<Vision> visions;
  };
  const std::vector<Case> cases{{ColourPalette::Kind::Normal, {kNormal}},
                                {ColourPalette::Kind::RedGreen, {kNormal, kProtan, kDeutan}},
                                {ColourPalette::Kind::BlueYellow, {kNormal, kTritan}}};
  for (const Case& c : cases) {
    for (const Pair& pair : PairsIn(c.kind, tunings)) {
      for (const Vision& vision : c.visions) {
        EXPECT_GE(DeltaE(pair.a, pair.b, vision), kLeastDifference) << ColourPalette::Label(c.kind) << " palette in " << vision.name << ": " << pair.what;
      }
    }
  }
}
