/*
 * Gathers world-space triangles and bakes them into a single-tile Detour mesh with Recast. Build
 * turns metres into voxel counts, rasterises the triangles, removes and erodes what cannot be
 * walked, then traces the remaining regions into polygons and packs them. Each stage reads the
 * result of an earlier one, so their order is fixed. A stage that fails is logged and yields null,
 * with the intermediate data released by its owning pointers. The gathered triangles are left
 * unchanged, so the same builder can bake again with other settings.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshSourceTag.h"

namespace {
// Detour's own limit per polygon; packing refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;        // m
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr float kMergeRegionArea = 20.0f;      // m²: smaller regions merge into neighbours
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
constexpr unsigned short kWalkableFlag = 1;

// Carrying the free function as a template argument keeps the deleter empty, so the owning
// pointers need not store it.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavMeshDataPtr Fail(const char* step) {
  Log::Error(std::string("Navigation bake failed: ") + step);
  return nullptr;
}
}  // namespace

void NavMeshBuilder::Add(const NavMeshSourceTag& source) { source.AppendWorldTriangles(vertices_, indices_); }

NavMeshDataPtr NavMeshBuilder::Build(const NavMeshBuildSettings& s) const {
  if (indices_.empty()) {
    Log::Warning("Navigation bake: no navigation-static geometry");
    return nullptr;
  }
  std::vector<float> verts;
  verts.reserve(vertices_.size() * 3);
  // Recast reads positions as a flat run of x, y, z floats.
  for (const Vector3& v : vertices_) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nverts = static_cast<int>(vertices_.size());
  const int ntris = static_cast<int>(indices_.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so rounding never lets the agent through a
  // tighter gap or over a higher step than asked. The default radius of 0.5 m on 0.2 m cells is
  // 2.5 and becomes 3 cells, or 0.6 m.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = kMaxSimplificationError;
  // Recast counts region areas in cells, so square metres are divided by the area of one: with 0.5
  // m cells, 2 m² is 8 cells. The cast drops any fraction.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  // Unlike the counts above, the detail settings stay in world units: 6 cells of 0.2 m give a
  // sample every 1.2 m.
  cfg.detailSampleDist = kDetailSampleCells * s.cellSize;
  cfg.detailSampleMaxError = kDetailMaxErrorCells * s.cellHeight;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Voxel tops round up to the next cell; starting the grid half a cell low and lowering the
  // result by as much puts surfaces on the grid's heights back where they were modelled.
  const float halfCell = 0.5f * cfg.ch;
  cfg.bmin[1] -= halfCell;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // Recast's own logging and timers are off, so a failure is reported through Fail alone.
  rcContext ctx(false);

  // Rasterise the triangles, walkable where the slope allows.
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("heightfield");
  // Marking only raises triangles within the slope limit to walkable; the steeper ones keep this
  // starting value and still block as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, indices_.data(), ntris, areas.data());
  // The climb is the merge threshold here: where spans overlap with tops that close together, a
  // walkable one keeps the merged span walkable.
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, indices_.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return Fail("rasterisation");

  // Drop what the agent cannot stand on: ledges, low ceilings, overhangs.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Has to follow the filter for low obstacles, which could otherwise mark ledges walkable again.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Keep the agent's radius off every edge and partition the surface into regions.
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("compact heightfield");
  // The compact field has its own copy of the spans, so the large voxel grid can go before the
  // remaining stages allocate.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erosion");
  // Region building needs these distances, and they must be measured after erosion to reflect the
  // shrunken edges.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
  // The 0 is the border size: a single tile has no neighbours to overlap.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

  // Trace region outlines and turn them into convex polygons with height detail.
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("contours");
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygons");
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  // Heights are sampled from the compact field, which therefore has to live until here.
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail("detail mesh");
  // Every step worked but nothing can be walked on, so this is a warning where a failed stage is
  // an error.
  if (pmesh->npolys == 0) {
    Log::Warning("Navigation bake: no walkable surface");
    return nullptr;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Detour's default query filter skips polygons without flags, so without this step the mesh
    // would load but no path could cross it.
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkableFlag;
  }

  // Pack it as Detour data.
  dtNavMeshCreateParams params{};
  // The parameters only borrow these arrays; both meshes must stay alive until the data has been
  // created from them.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes the agent's size in metres, so the original settings are used here instead of the
  // voxel counts.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  // Polygon corners are stored as cell offsets from this origin, so lowering it moves them all.
  // For a lowest floor at 0 with 0.1 m cells, the grid starts at -0.05, the top rounds up to 0.05,
  // and this brings it back to 0.
  params.bmin[1] -= halfCell;
  // Detail vertices are absolute heights, which the origin does not affect, so each is lowered by
  // itself.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= halfCell;
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("mesh data (too many vertices?)");

  NavMeshDataPtr mesh(dtAllocNavMesh());
  // With this flag a successful init hands the buffer to the mesh, which frees it with the tile.
  // On failure it still belongs to this function and is freed by hand.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("mesh init");
  }
  return mesh;
}
