// Baking the course into islands, re-baking, sampling and the debug view.
#include "NavFixture.h"

namespace {

class NavMeshBakeTest : public NavTest {};

TEST_F(NavMeshBakeTest, GapsAndRoofsBakeAsSeparateIslandsOfOneMesh) {
  Tile("A", 0.0f);
  Tile("B", 14.0f);  // a 4 m gap after A
  // Its underside is at 5.0 and its top at 5.5, which leaves 3.5 m of headroom over the tile.
  Box("Roof", {0.0f, 5.25f, 0.0f}, {6.0f, 0.5f, 6.0f});  // high enough to walk under
  ASSERT_TRUE(NavMesh::Bake());
  // Tile A including the part below the roof, the top of the roof, and tile B.
  EXPECT_EQ(NavMesh::islandCount(), 3);

  struct Probe {
    Vector3 at;
    float surfaceY;
  };
  // The second and fourth probes share x and z and differ only in height, so sampling has to tell
  // the floor from the roof above it.
  const Probe probes[] = {{{0, kTop, -4}, kTop}, {{0, kTop, 0}, kTop}, {{0, kTop, 14}, kTop}, {{0, 5.5f, 0}, 5.5f}};
  NavMeshHit hits[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(NavMesh::SamplePosition(probes[i].at, 0.5f, hits[i])) << i;
    EXPECT_NEAR(hits[i].position.y, probes[i].surfaceY, 0.1f) << i;
  }
  EXPECT_EQ(hits[0].island, hits[1].island) << "the tile is walkable under the roof";
  EXPECT_NE(hits[0].island, hits[2].island);
  EXPECT_NE(hits[0].island, hits[3].island);
  EXPECT_NE(hits[2].island, hits[3].island);

  NavMeshHit gap;
  // z = 7 is 2 m from either tile, beyond the reach of 1 m. A miss clears the hit and sets its
  // island to -1.
  EXPECT_FALSE(NavMesh::SamplePosition({0, kTop, 7}, 1.0f, gap));
  EXPECT_FALSE(gap.hit);
  EXPECT_EQ(gap.island, -1);
}

TEST_F(NavMeshBakeTest, EdgesKeepTheAgentRadiusAndSteepOrHighPiecesAreNotWalked) {
  Tile("A", 0.0f);
  // It spans y from 1.5 to 3.5. Taking the agent radius off both sides of a 1 m top leaves nothing
  // to stand on.
  Box("Pillar", {0.0f, 2.5f, 0.0f}, {1.0f, 2.0f, 1.0f});  // 2 m above the tile: no climb, too narrow
  Box("Ramp", {20.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 6.0f})->transform()->SetEulerAngles({0, 0, 60});
  ASSERT_TRUE(NavMesh::Bake());
  EXPECT_EQ(NavMesh::islandCount(), 1);

  NavMeshHit hit;
  // Sampled right on the tile's edge, so the nearest mesh point shows how far the mesh is drawn
  // in, about 0.5 m.
  ASSERT_TRUE(NavMesh::SamplePosition({3.0f, kTop, 0.0f}, 2.0f, hit));
  EXPECT_LT(hit.position.x, 3.0f - 0.45f) << "the mesh stops an agent radius inside the edge";
  EXPECT_GT(hit.position.x, 3.0f - 1.0f);
  // The tile lies 2 m below, out of the 0.4 m reach, so a hit here could come only from the
  // pillar.
  EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 3.5f, 0.0f}, 0.4f, hit)) << "the pillar's top";
  EXPECT_FALSE(NavMesh::SamplePosition({20.0f, 1.0f, 0.0f}, 1.5f, hit)) << "a 60 degree slope";
}

TEST_F(NavMeshBakeTest, DebugTrianglesCoverTheWalkableTop) {
  Tile("A", 0.0f);
  ASSERT_TRUE(NavMesh::Bake());
  const std::vector<Vector3> corners = NavMesh::Triangles();
  ASSERT_FALSE(corners.empty());
  // Corners come three to a triangle, with no index list.
  ASSERT_EQ(corners.size() % 3, 0u);
  float area = 0.0f;
  for (size_t i = 0; i < corners.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(corners[i + k].y, kTop, 0.1f);
    // Half the length of the cross product of two edges is a triangle's area, whichever way it is
    // wound.
    area += 0.5f * Vector3::Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]).magnitude();
  }
  // 6 x 10 less an agent radius (and a cell) all round.
  EXPECT_GT(area, 4.4f * 8.4f);
  // The radius alone leaves 5 x 9 = 45. The lower bound of 4.4 x 8.4, about 37, allows another 0.3
  // m of loss on each side.
  EXPECT_LT(area, 5.0f * 9.0f);
}

TEST_F(NavMeshBakeTest, RebakeTakesTheActiveSourcesOnlyAndPlacesAgentsAnew) {
  Tile("A", 0.0f);
  GameObject* b = Tile("B", 14.0f);
  b->SetActive(false);
  ASSERT_TRUE(NavMesh::Bake());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, kTop, 14}, 1.0f, hit)) << "inactive sources are not baked";

  NavMeshAgent* walker = Agent({0, kTop, -4});
  // Stands where B will be. With B inactive there is no mesh here yet, so the agent has to wait
  // for the next bake.
  NavMeshAgent* waiting = Agent({0, kTop, 14});
  ASSERT_TRUE(walker->isOnNavMesh());
  EXPECT_FALSE(waiting->isOnNavMesh());
  ASSERT_TRUE(walker->SetDestination({0, kTop, 4}));
  Run(1.0f);

  b->SetActive(true);
  ASSERT_TRUE(NavMesh::Bake());
  EXPECT_TRUE(NavMesh::SamplePosition({0, kTop, 14}, 1.0f, hit));
  // The bake itself puts the waiting agent on the mesh, with no frame run and no call on the
  // agent.
  EXPECT_TRUE(waiting->isOnNavMesh());
  ASSERT_TRUE(walker->isOnNavMesh());
  // The walker set out from z = -4, so being past -2 shows that the bake did not send it back to
  // its start.
  const float zAtRebake = At(walker).z;
  EXPECT_GT(zAtRebake, -2.0f);
  Run(3.0f);
  EXPECT_LT(Flat(At(walker), {0, kTop, 4}), 0.2f) << "keeps its destination across the bake";

  // Takes the mesh away from under a live agent, which must then refuse orders instead of using
  // the old mesh.
  NavMesh::Clear();
  EXPECT_FALSE(walker->isOnNavMesh());
  EXPECT_FALSE(walker->SetDestination({0, kTop, 0}));
  EXPECT_FALSE(NavMesh::SamplePosition({0, kTop, 0}, 1.0f, hit));
}

TEST_F(NavMeshBakeTest, NothingWalkableBakesNoMesh) {
  // No sources at all: the bake reports failure.
  ASSERT_FALSE(NavMesh::Bake());
  // Here a source exists, but its top is only 0.2 m wide, too narrow once the agent radius is
  // taken off.
  Box("Wall", {0, 5, 0}, {0.2f, 10, 10});
  ASSERT_FALSE(NavMesh::Bake());
  EXPECT_EQ(NavMesh::islandCount(), 0);
  EXPECT_TRUE(NavMesh::Triangles().empty());
}

}  // namespace
