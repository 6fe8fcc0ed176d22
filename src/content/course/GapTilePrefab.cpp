#include "content/course/GapTilePrefab.h"

#include <string>
#include <vector>

#include "content/course/CourseColors.h"
#include "course/QuadrantController.h"
#include "framework/ColourPalette.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace {
using Tile = PlatformTilePrefab;

// Piece centres sit this far before and after the tile's centre [Units: m].
constexpr float kPieceOffset = (GapTilePrefab::kGapLength + GapTilePrefab::kPieceLength) * 0.5f;
constexpr float kEdgeWidth = 0.3f;      // of the warning strip along the pit [Units: m]
constexpr float kEdgeLift = 0.515f;     // over the paint [Units: m]
constexpr float kDropThickness = 0.2f;  // [Units: m]
constexpr float kWallThickness = 0.02f;  // [Units: m]
// The pit's inside walls fade from dusk at the rim to black at the cover, and the cover is
// nearly black: unlit, so the sun never shows it as a floor.
constexpr Color kWallTop = Color::FromBytes(74, 66, 84);
constexpr Color kWallBottom = Color::FromBytes(12, 10, 18);
constexpr Color kVoid = Color::FromBytes(8, 8, 14);

// A box as tall as the pit is deep, shaded from its top to its bottom.
std::shared_ptr<Mesh> InsideWall() {
  std::shared_ptr<Mesh> wall = Primitives::Box({Tile::kWidth, GapTilePrefab::kCoverDepth, kWallThickness});
  std::vector<Color> colors;
  for (const Vector3& p : wall->vertices()) colors.push_back(p.y > 0.0f ? kWallTop : kWallBottom);
  wall->SetColors(std::move(colors));
  return wall;
}

std::shared_ptr<Material> Unlit(const Color& c) {
  auto m = std::make_shared<Material>(Shader::Find("unlit"));
  m->SetColor(c);
  m->enableInstancing = true;
  return m;
}

// Thin layers on the slabs cast no shadow.
void Drawn(const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
           const Vector3& at, bool castsShadow = true) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterial = material;
  if (!castsShadow) r->shadowCastingMode = ShadowCastingMode::Off;
}
}  // namespace

GapTilePrefab::Kit::Kit()
    : piece(Primitives::Box({Tile::kWidth, Tile::kThickness, kPieceLength})),
      paint(Primitives::Box({Tile::kWidth - 0.1f, 0.03f, kPieceLength - 0.1f})),
      edge(Primitives::Box({Tile::kWidth, 0.03f, kEdgeWidth})),
      edgeMaterial(std::make_shared<Material>(Shader::Find("lit"))),
      wall(InsideWall()),
      wallMaterial(Unlit(Color::white())),
      pit({Tile::kWidth, kGapLength}, kCoverDepth) {
  ColourPalette::Follow(edgeMaterial, CourseColors::kHazardYellow);
  edgeMaterial->enableInstancing = true;
  pit.coverMaterial = Unlit(kVoid);
}

GameObject* GapTilePrefab::Build(Transform* parent, const PlatformTilePrefab::Kit& tiles, const Kit& kit, int index) {
  GameObject* tile = GameObject::Create("GapQuad", parent);
  tile->SetTag("Platform");
  auto* animator = tile->AddComponent<Animator>();
  animator->SetController(tiles.controller);

  // side -1 is the piece before the pit, +1 the one after it.
  GameObject* visual = GameObject::Create("Visual", tile->transform());
  for (float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0 ? "Near" : "Far";
    const float z = side * kPieceOffset;
    Drawn("Slab" + name, visual->transform(), kit.piece, tiles.bare[index % 2], {0.0f, 0.0f, z});
    const float edgeZ = side * (kGapLength + kEdgeWidth) * 0.5f;
    Drawn("Edge" + name, visual->transform(), kit.edge, kit.edgeMaterial, {0.0f, kEdgeLift, edgeZ}, false);
    // Just in front of the piece's end, so the pit's sides read as the inside of a hole.
    const float wallZ = side * (kGapLength - kWallThickness) * 0.5f;
    Drawn("Wall" + name, visual->transform(), kit.wall, kit.wallMaterial, {0.0f, (Tile::kThickness - kCoverDepth) * 0.5f, wallZ}, false);

    GameObject* floor = GameObject::Create("Floor" + name, tile->transform());
    floor->SetTag("Platform");
    floor->transform()->SetLocalPosition({0.0f, 0.0f, z});
    floor->AddComponent<BoxCollider>()->SetSize({Tile::kWidth, Tile::kThickness, kPieceLength});
    floor->AddComponent<NavMeshSourceTag>()->SetBox({0.0f, 0.0f, -side * kWalkOverEdge * 0.5f},
                                                    {Tile::kWidth, Tile::kThickness, kPieceLength + kWalkOverEdge});
  }
  for (int i = 0; i < PlatformThemes::kCount; ++i) {
    GameObject* paint = GameObject::Create("Paint" + std::to_string(i), visual->transform());
    paint->transform()->SetLocalPosition({0.0f, Tile::kPaintLift, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
      Drawn(side < 0 ? "Near" : "Far", paint->transform(), kit.paint, tiles.themes[i], {0.0f, 0.0f, side * kPieceOffset}, false);
    }
    paint->SetActive(false);
  }

  GameObject* drop = GameObject::Create("Drop", tile->transform());
  drop->transform()->SetLocalPosition({0.0f, (Tile::kThickness - kDropThickness) * 0.5f, 0.0f});
  auto* marker = drop->AddComponent<BoxCollider>();
  marker->SetIsTrigger(true);
  marker->SetSize({Tile::kWidth, kDropThickness, kGapLength});

  QuadrantController* pit = QuadrantPrefab::Build(tile->transform(), kit.pit);
  pit->transform()->SetLocalPosition({0.0f, Tile::kThickness * 0.5f, 0.0f});

  Tile::AddReactZone(tile, animator);
  return tile;
}
