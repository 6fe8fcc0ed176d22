// The eight runner skins tell apart at a glance, in the wardrobe's portraits and on the course:
// each wears its own hat (or none) and a shirt of its own colour.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/runner/RunnerSkins.h"

TEST(RunnerSkinsTest, EverySkinHasItsOwnHatAndAShirtColourFarFromTheOthers) {
  std::set<RunnerSkins::Hat> hats;
  for (int i = 0; i < RunnerSkins::kCount; ++i) {
    const RunnerSkins::Look& a = RunnerSkins::LookOf(i);
    hats.insert(a.hatKind);
    for (int j = i + 1; j < RunnerSkins::kCount; ++j) {
      const RunnerSkins::Look& b = RunnerSkins::LookOf(j);
      const float apart = std::fabs(a.shirt.r - b.shirt.r) + std::fabs(a.shirt.g - b.shirt.g) + std::fabs(a.shirt.b - b.shirt.b);
      EXPECT_GT(apart, 0.3f) << a.name << " and " << b.name << " wear shirts of one colour";
    }
  }
  EXPECT_EQ(hats.size(), static_cast<size_t>(RunnerSkins::kCount));
}
