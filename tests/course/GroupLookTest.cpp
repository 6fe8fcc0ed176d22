// Each group of five levels looks its own beyond the sky: every group of the cycle has tiles,
// stands and buildings of its own, and a group's five levels share them.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/course/GroupLook.h"

namespace {
auto Key(const Color& c) { return std::make_tuple(c.r, c.g, c.b); }
}  // namespace

TEST(GroupLookTest, EveryGroupOfTheCycleHasItsOwnTilesStandsAndBuildings) {
  const GroupLook::Looks& looks = GroupLook::All();
  std::set<std::tuple<float, float, float>> tiles, grounds, stands, awnings, doors;
  std::set<std::tuple<GroupLook::StandTop, GroupLook::RoofEdge>> shapes;
  for (const GroupLook& g : looks) {
    tiles.insert(Key(g.tileTint));
    grounds.insert(Key(g.ground));
    stands.insert(Key(g.standTrim));
    awnings.insert(Key(g.awning));
    doors.insert(Key(g.door));
    shapes.insert({g.standTop, g.roofEdge});
  }
  for (size_t distinct : {tiles.size(), grounds.size(), stands.size(), awnings.size(), doors.size()}) EXPECT_EQ(distinct, looks.size());
  // Shapes too, not only colours: at least three pairs of stand and roof.
  EXPECT_GE(shapes.size(), 3u);

  const struct {
    int level;
    size_t look;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {16, 3}, {21, 4}, {26, 5}, {30, 5}, {31, 0}};
  for (const auto& c : cases) EXPECT_EQ(&GroupLook::ForLevel(c.level), &looks[c.look]) << "level " << c.level;
}
