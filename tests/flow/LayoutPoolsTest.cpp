// The level scene's pool sizes: what a layout needs of each kind, and the largest need of each
// kind over the layouts read, refused ones counting nothing.
#include <gtest/gtest.h>

#include "flow/LayoutPools.h"
#include "flow/SavedLevelData.h"

namespace {
std::shared_ptr<SavedLevelData> Layout(int chasers, int buildings, int tiles, std::vector<TrapType> traps) {
  auto d = std::make_shared<SavedLevelData>();
  d->agentsCount = chasers;
  d->buildingsPos.assign(static_cast<size_t>(buildings), Vector3::zero());
  d->platformQuadCount = tiles;
  d->trapTypes = std::move(traps);
  d->trapCount = static_cast<int>(d->trapTypes.size());
  return d;
}

TEST(LayoutPools, EachKindIsTheLargestCountOverTheLayoutsRead) {
  using T = TrapType;
  std::vector<LayoutFile::Loaded> layouts(4);
  layouts[0].data = Layout(3, 10, 40, {T::Door1, T::Door1, T::Rotator});
  layouts[1].data = Layout(1000, 2, 12, {T::WreckingBall, T::Door1});
  layouts[2].error = "refused";  // needs nothing
  layouts[3].data = Layout(0, 38, 56, {T::Rotator, T::Rotator, T::Rotator, T::GyotinDouble});
  const LayoutPools p = LayoutPools::Of(layouts);
  EXPECT_EQ(p.chasers, 1000);
  EXPECT_EQ(p.buildings, 38);
  EXPECT_EQ(p.platformTiles, 56);
  const std::pair<TrapType, int> traps[] = {{T::Rotator, 3}, {T::RotatorH, 0},     {T::Door1, 2},        {T::Door2, 0},
                                            {T::Gyotin, 0},  {T::GyotinDouble, 1}, {T::WreckingBall, 1}};
  for (const auto& [kind, count] : traps) EXPECT_EQ(p.trap(kind), count) << static_cast<int>(kind);

  const LayoutPools none = LayoutPools::Of({});
  EXPECT_EQ(none.chasers + none.buildings + none.platformTiles, 0);
}
}  // namespace
