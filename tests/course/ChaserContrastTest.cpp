// Every shipped chaser tuning's colour stands out against every look a course tile can have:
// both bare looks under every group of levels' tint, and every platform theme's paint. A chaser of a tile's colour vanishes into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/course/GroupLook.h"
#include "content/course/PlatformThemes.h"
#include "content/course/PlatformTilePrefab.h"
#include "flow/AgentObjectDataFile.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "TestPaths.h"

namespace {
// Relative luminance of an sRGB colour, as the web's contrast guidelines define it.
double Luminance(const Color& c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast that still reads as a figure on a floor, at a glance, on a phone.
constexpr double kLeastContrast = 2.0;
}  // namespace

TEST(ChaserContrastTest, EveryChaserStandsOutOnEveryTileLook) {
  Engine engine;
  AgentObjectDataFile::Library tunings;
  std::string error;
  ASSERT_TRUE(AgentObjectDataFile::ReadFolder(TestPaths::SourceDir() + "/assets/agents", tunings, error)) << error;
  ASSERT_FALSE(tunings.empty());

  PlatformTilePrefab::Kit kit;
  std::vector<std::pair<std::string, Color>> looks;
  // Every group of levels tints the bare looks its own way.
  for (size_t g = 0; g < GroupLook::All().size(); ++g) {
    for (int bare : {0, 1}) looks.emplace_back("bare " + std::to_string(bare) + " of group " + std::to_string(g), GroupLook::All()[g].TintTile(kit.bare[bare]->color()));
  }
  for (int i = 0; i < PlatformThemes::kCount; ++i) looks.emplace_back("theme " + std::to_string(i), PlatformThemes::kPaint[static_cast<size_t>(i)]);

  for (const auto& [name, tuning] : tunings) {
    for (const auto& [look, colour] : looks) {
      EXPECT_GE(Contrast(tuning->AgentColor, colour), kLeastContrast) << "chaser '" << name << "' on " << look;
    }
  }
}
