#include "content/LevelScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chasers/Agent.h"
#include "chasers/ChaserKnockOutWatch.h"
#include "chasers/ChaserWakeZones.h"
#include "content/HudArt.h"
#include "content/LevelAtmosphere.h"
#include "content/WardrobeArt.h"
#include "content/chasers/ChaserModelSet.h"
#include "content/chasers/ChaserPrefab.h"
#include "content/course/BombPrefab.h"
#include "content/course/CloudPrefab.h"
#include "content/course/FinishLinePrefab.h"
#include "content/course/GapTilePrefab.h"
#include "content/course/GroupLook.h"
#include "content/course/KeyPrefab.h"
#include "content/course/PlatformTilePrefab.h"
#include "content/course/TrapPrefabs.h"
#include "content/crowd/SpectatorStand.h"
#include "content/runner/ImpactEffectsPrefab.h"
#include "content/runner/PartBuilder.h"
#include "content/runner/RunnerPrefab.h"
#include "course/BombController.h"
#include "course/CloudController.h"
#include "course/FeverRushController.h"
#include "course/FinishLineController.h"
#include "course/KeyCollect.h"
#include "flow/InGameLevelController.h"
#include "flow/LevelManager.h"
#include "platform/core/AssetPaths.h"
#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSourceTag.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "runner/CameraFollow.h"
#include "runner/CameraRig.h"
#include "runner/Player.h"
#include "ui/FlyingKey.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
// The runner's root stands this far above the course, its feet on the tiles [Units: m].
constexpr float kRunnerLift = 0.5f;
// A building's footprint: across its front and back from the front, which faces the course
// [Units: m]. Its roof is its second child, placed per level.
constexpr float kBuildingWidth = 6.0f;
constexpr float kBuildingDepth = 5.0f;
constexpr float kBuildingBody = 14.0f;
constexpr float kRoofThickness = 0.4f;
// Spectator stands: their centre line beside the course, and the roadside ones, which stand in
// the gaps between the rows of buildings (every 24 m from z 12) [Units: m].
constexpr float kStandX = 6.5f;
constexpr float kRoadsideCrowdEvery = 48.0f;
constexpr float kRoadsideCrowdWidth = 12.0f;
constexpr float kRoadsideCrowdClearOfFinish = 24.0f;
// A roof crawler waits this far behind the front, its climb-down step taking it just past the
// front, and this far from the middle of it, clear of the awning [Units: m].
constexpr float kCrawlerBehindFront = 1.0f;
constexpr float kCrawlerAlongFront = 2.0f;

// What every step of one load shares: the part builder keeps one material per colour, the tile
// kit one mesh and instanced materials, so the pools draw in few calls.
struct LevelBuild {
  PartBuilder parts;
  PlatformTilePrefab::Kit tiles;
  GapTilePrefab::Kit gaps;
  std::shared_ptr<const ChaserModelSet> chaserModels = ChaserModelSet::Default();
  Transform* root = nullptr;
  // Filled by the steps; the assembly component is made last, so that it wakes after every
  // object it places.
  struct Pools {
    std::vector<Transform*> agents, buildings, platformQuad, rotator, rotatorH, door1side, door2side, gyotin, gyotinDouble, wreckingBall;
    Transform* key = nullptr;
    Transform* finishline = nullptr;
    Player* player = nullptr;
  } pools;
  // The pools' parents.
  Transform *tilePool = nullptr, *buildingPool = nullptr, *trapPool = nullptr, *chaserPool = nullptr;
  RunnerPrefab runner;
  std::vector<Agent*> chasers;
};

void BuildEnvironment(LevelBuild& b) {
  const GroupLook& look = GroupLook::ForLevel(LevelData::uILevelIndex);
  RenderSettings::fogStartDistance = 35.0f;
  RenderSettings::fogEndDistance = 120.0f;

  GameObject* sun = GameObject::Create("Directional Light", b.root);
  sun->transform()->SetEulerAngles({50, -30, 0});
  Light* light = sun->AddComponent<Light>();
  light->intensity = 0.9f;
  light->shadowStrength = 0.5f;
  LevelAtmosphere::ForLevel(LevelData::uILevelIndex).Apply(*light);

  GameObject* ground = GameObject::Create("Ground", b.root);
  ground->transform()->SetPosition({0, -0.02f, 250.0f});
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = Primitives::Plane(300, 700);
  r->sharedMaterial = b.parts.Flat(look.ground);
  r->shadowCastingMode = ShadowCastingMode::Off;

  // The course's shadow on the grass: a long dark strip under the tiles.
  b.parts.Box("CourseShade", b.root, {6.6f, 0.02f, 480.0f}, {0, 0.0f, 236.0f}, look.courseShade);

  // Behind the start, where the menu camera looks: the run-up of the course and a skyline.
  b.parts.Box("StartPad", b.root, {6.0f, 1.0f, 16.0f}, {0, LevelScene::kPlatformHeight - 0.5f, -8.0f}, Color::FromBytes(200, 204, 214));
  static const std::array<Color, 4> kSkyline{Color::FromBytes(255, 190, 140), Color::FromBytes(150, 205, 255), Color::FromBytes(255, 160, 185),
                                             Color::FromBytes(185, 235, 170)};
  // Each block is a full-height facade sunk into the ground to its height, so its storeys keep
  // their size whatever the height.
  std::array<std::shared_ptr<Material>, kSkyline.size()> facades;
  for (size_t i = 0; i < kSkyline.size(); ++i) {
    facades[i] = std::make_shared<Material>(Shader::Find("lit"));
    facades[i]->SetMainTexture(HudArt::Facade(kSkyline[i], static_cast<int>(i)));
    facades[i]->enableInstancing = true;  // one call per facade, not per block
  }
  for (int i = 0; i < 12; ++i) {
    const float x = -33.0f + 6.0f * static_cast<float>(i);
    const float height = 6.0f + static_cast<float>((i * 7) % 5) * 2.5f;
    if (std::fabs(x) < 4.0f) continue;
    Transform* block = b.parts.Box("Skyline", b.root, {5.0f, kBuildingBody, 5.0f},
                                   {x, height - kBuildingBody * 0.5f, -45.0f - static_cast<float>(i % 3) * 4.0f}, Color::white());
    block->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial = facades[static_cast<size_t>(i) % kSkyline.size()];
  }

  for (int bank = 0; bank < 4; ++bank) {
    CloudController* clouds = CloudPrefab::Build(b.root, b.parts);
    clouds->transform()->SetPosition({0, 0, 120.0f * static_cast<float>(bank)});
  }
}

// The group's edge round a roof, drawn only: a chaser walks the roof's own collider.
void AddRoofEdge(LevelBuild& b, Transform* roof, const GroupLook& look) {
  constexpr float kEdge = 0.3f;
  if (look.roofEdge == GroupLook::RoofEdge::Lip) {
    b.parts.Box("RoofLip", roof, {kBuildingWidth + 0.3f, kEdge, kBuildingDepth + 0.3f}, {0, -kRoofThickness - kEdge * 0.5f, 0}, look.awning);
  } else if (look.roofEdge == GroupLook::RoofEdge::Battlements) {
    for (int i = 0; i < 5; ++i) {
      const float x = (static_cast<float>(i) - 2.0f) * (kBuildingWidth - 0.6f) / 4.0f;
      b.parts.Box("Merlon", roof, {0.6f, 0.5f, 0.3f}, {x, 0.25f, kBuildingDepth * 0.5f - 0.15f}, look.roofTrim);
    }
  }
}

// A block beside the course, its front at the root (facing local +z) and its body behind.
// Child 0 is the street level (door and awning), child 1 the roof with the body hanging under
// it, so moving the roof changes the building's height.
void BuildBuilding(LevelBuild& b, Transform* pool, int index) {
  static const std::array<Color, 6> kWalls{Color::FromBytes(255, 178, 120), Color::FromBytes(140, 200, 255), Color::FromBytes(255, 150, 170),
                                           Color::FromBytes(170, 230, 160), Color::FromBytes(210, 180, 255), Color::FromBytes(255, 226, 130)};
  const Color wall = kWalls[static_cast<size_t>(index) % kWalls.size()];
  const GroupLook& look = GroupLook::ForLevel(LevelData::uILevelIndex);
  const Color trim = look.roofTrim;
  const Color glass = Color::FromBytes(70, 110, 160);

  GameObject* building = GameObject::Create("Building", pool);
  Transform* street = PartBuilder::Pivot("Street", building->transform(), Vector3::zero());
  b.parts.Box("Door", street, {1.2f, 2.0f, 0.1f}, {0, 1.0f, 0.02f}, look.door);
  b.parts.Box("Awning", street, {2.4f, 0.15f, 0.9f}, {0, 2.3f, 0.4f}, look.awning);

  Transform* roof = PartBuilder::Pivot("Roof", building->transform(), {0, 4.0f, -kBuildingDepth * 0.5f});
  Transform* top = b.parts.Box("RoofTop", roof, {kBuildingWidth, kRoofThickness, kBuildingDepth}, {0, -kRoofThickness * 0.5f, 0}, trim);
  // The parts are unit boxes scaled to size, and so are the tag's and the colliders' default
  // shapes. A chaser's ground ray meets the roof (not a "Platform": it climbs down) and, once it
  // lies face down on the course, the body behind it.
  top->gameObject()->AddComponent<NavMeshSourceTag>();
  top->gameObject()->AddComponent<BoxCollider>();
  AddRoofEdge(b, roof, look);
  Transform* body =
      b.parts.Box("Body", roof, {kBuildingWidth - 0.2f, kBuildingBody, kBuildingDepth - 0.2f}, {0, -kRoofThickness - kBuildingBody * 0.5f, 0}, wall);
  body->gameObject()->AddComponent<BoxCollider>();
  // The HUD's road map sets the style of the walls on this shared material; a bare level in a
  // tool keeps its plain colours.
  if (const UIManager* ui = FindObjectOfType<UIManager>(); ui && ui->buildingMaterial) {
    body->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial = ui->buildingMaterial;
  }
  // Rows of windows on the front, from just under the roof down into the body.
  for (int row = 0; row < 4; ++row) {
    for (int col = -1; col <= 1; ++col) {
      b.parts.Box("Window", roof, {1.1f, 0.9f, 0.06f},
                  {1.8f * static_cast<float>(col), -1.3f - 1.6f * static_cast<float>(row), kBuildingDepth * 0.5f}, glass);
    }
  }
  building->SetActive(false);
  b.pools.buildings.push_back(building->transform());
}

void GrowTiles(LevelBuild& b, int count) {
  Transform* pool = b.tilePool;
  for (int i = static_cast<int>(b.pools.platformQuad.size()); i < count; ++i) {
    const bool gap = LevelScene::IsGapTile(i);
    // A gap tile's pieces carry their own navigation sources.
    GameObject* tile = gap ? GapTilePrefab::Build(pool, b.tiles, b.gaps, i) : PlatformTilePrefab::Build(pool, b.tiles, i);
    tile->transform()->SetPosition(
        {0, LevelScene::kPlatformHeight - LevelScene::kTileThickness * 0.5f, (static_cast<float>(i) + 0.5f) * LevelScene::kTileLength});
    if (!gap) {
      tile->AddComponent<NavMeshSourceTag>()->SetBox(Vector3::zero(),
                                                     {PlatformTilePrefab::kWidth, PlatformTilePrefab::kThickness, PlatformTilePrefab::kLength});
    }
    b.pools.platformQuad.push_back(tile->transform());
  }
}

void GrowBuildings(LevelBuild& b, int count) {
  for (int i = static_cast<int>(b.pools.buildings.size()); i < count; ++i) BuildBuilding(b, b.buildingPool, i);
}

void GrowTraps(LevelBuild& b, const LayoutPools& want) {
  const std::array<std::pair<TrapType, std::vector<Transform*>*>, 7> kinds{{
      {TrapType::Rotator, &b.pools.rotator},
      {TrapType::RotatorH, &b.pools.rotatorH},
      {TrapType::Door1, &b.pools.door1side},
      {TrapType::Door2, &b.pools.door2side},
      {TrapType::Gyotin, &b.pools.gyotin},
      {TrapType::GyotinDouble, &b.pools.gyotinDouble},
      {TrapType::WreckingBall, &b.pools.wreckingBall},
  }};
  for (const auto& [kind, list] : kinds) {
    for (int i = static_cast<int>(list->size()); i < want.trap(kind); ++i) {
      GameObject* trap = TrapPrefabs::Build(kind, b.trapPool, b.parts);
      trap->SetActive(false);
      list->push_back(trap->transform());
    }
  }
}

void GrowChasers(LevelBuild& b, int count) {
  for (int i = static_cast<int>(b.pools.agents.size()); i < count; ++i) {
    // The body is what the finger steers, so that is what the chasers run at.
    Agent* chaser = BuildChaser(b.chaserPool, b.runner.player->player->gameObject(), b.chaserModels.get());
    chaser->gameObject()->SetActive(false);
    b.pools.agents.push_back(chaser->transform());
    b.chasers.push_back(chaser);
  }
}

void BuildRunnerRig(LevelBuild& b) {
  b.runner = BuildRunner(b.root);
  b.runner.player->transform()->SetPosition({0, LevelScene::kPlatformHeight + kRunnerLift, 0});
  BombController* bomb = BombPrefab::Build(b.runner.player->player, b.runner.player);
  // The bomb's shell is its child 0; its own renderer is the shock ring.
  ImpactEffectsPrefab::Build(b.root, b.runner.camera->GetComponent<Camera>(), bomb->transform()->GetChild(0)->gameObject(),
                             bomb->GetComponent<Renderer>());

  b.pools.player = b.runner.player;
  // The fever rush fills the HUD's bar; without a HUD (a bare level in a tool) there is none.
  if (!FindObjectOfType<UIManager>()) return;
  GameObject* fever = GameObject::Create("FeverRush", b.root);
  b.runner.player->feverRushController = fever->AddComponent<FeverRushController>();
}

// A stand beside the course on `side`, centred at `z` along it, facing the course.
void PlaceStand(LevelBuild& b, float side, float z, float width, int spectators) {
  SpectatorStandSpec stand;
  stand.position = {side * kStandX, 0, z};
  stand.yaw = side < 0 ? 90.0f : -90.0f;
  stand.width = width;
  stand.depth = 4.0f;
  stand.spectators = spectators;
  const GroupLook& look = GroupLook::ForLevel(LevelData::uILevelIndex);
  stand.base = look.standBase;
  stand.trim = look.standTrim;
  stand.rail = look.standTop == GroupLook::StandTop::Rail;
  stand.canopy = look.standTop == GroupLook::StandTop::Canopy;
  SpectatorStand::Place(stand, b.root);
}

// The finish gate, the key and the getaway car, parked where the car drive from the layout's
// finish line ends.
void BuildFinish(LevelBuild& b) {
  b.pools.finishline = FinishLinePrefab::Build(b.root, b.parts)->transform();
  KeyCollect* key = KeyPrefab::Build(b.root, b.parts);
  b.pools.key = key->transform();
  // The key taken flies to its icon on the HUD, when there is one (not in a bare level of a tool).
  if (FlyingKey* flight = FindObjectOfType<FlyingKey>()) {
    const Ref<FlyingKey> hud(flight);
    key->onCollected = [hud](const Vector3& at) {
      if (hud) hud->Fly(at);
    };
  }
  Vector3 finish(0, LevelScene::kPlatformHeight, 0);
  LevelManager* levels = FindObjectOfType<LevelManager>();
  const SavedLevelData* layout = levels ? levels->FindCurrentLevelData() : nullptr;
  if (layout) finish = layout->finishlinePos;
  const Vector3 parking(0, LevelScene::kPlatformHeight, finish.z + b.runner.player->explosionArea);
  b.runner.car->SetPosition(parking);
  b.runner.car->SetEulerAngles({0, -75.0f, 0});
  // Spectators cheer on both sides of the last stretch.
  for (float side : {-1.0f, 1.0f}) PlaceStand(b, side, finish.z - 8.0f, 14.0f, 60);
  // Smaller crowds watch the run go by on the way, in the gaps between the rows of buildings,
  // but not where a building stands at the course's edge for a chaser on its roof.
  std::vector<Vector3> buildings;
  if (layout) buildings = layout->buildingsPos;
  float side = -1.0f;
  for (float z = kRoadsideCrowdEvery; z < finish.z - kRoadsideCrowdClearOfFinish; z += kRoadsideCrowdEvery, side = -side) {
    const bool blocked = std::any_of(buildings.begin(), buildings.end(), [&](const Vector3& p) {
      return std::fabs(p.x) < kStandX && p.x * side > 0.0f && std::fabs(p.z - z) < kRoadsideCrowdWidth;
    });
    if (!blocked) PlaceStand(b, side, z, kRoadsideCrowdWidth, 36);
  }
  // The course may end before the car: it stands on a pad of its own.
  b.parts.Box("CarPad", b.root, {PlatformTilePrefab::kWidth, LevelScene::kTileThickness, PlatformTilePrefab::kLength},
              parking - Vector3(0, LevelScene::kTileThickness * 0.5f, 0), Color::FromBytes(120, 125, 140));
}
}  // namespace

LayoutPools LevelScene::PoolsToBuild() {
  const LevelManager* levels = FindObjectOfType<LevelManager>();
  if (const SavedLevelData* layout = levels ? levels->FindCurrentLevelData() : nullptr) return LayoutPools::Needs(*layout);
  // A bare level scene, as benchmarks load it: room for any layout of the assets folder.
  static const LayoutPools largest = [] {
    const std::string assets = AssetPaths::Root();
    return assets.empty() ? LayoutPools{} : LayoutPools::Of(LayoutFile::ReadEach(assets));
  }();
  return largest;
}

void LevelScene::Build(SceneSteps& steps) {
  // The layout the queue points at when the load begins; the last step makes up any shortfall
  // should it have moved on since, so assembly, in that same frame, always finds its objects.
  const LayoutPools sizes = PoolsToBuild();
  auto b = std::make_shared<LevelBuild>();
  b->root = GameObject::Create("Level")->transform();
  // The wardrobe puts the selected theme's texture on these shared materials, so every tile
  // of the course follows it; a bare level in a tool keeps the kit's own.
  // Either way the group of levels tints them.
  const GroupLook& look = GroupLook::ForLevel(LevelData::uILevelIndex);
  if (const SkinManager* wardrobe = FindObjectOfType<SkinManager>(); wardrobe && wardrobe->platformMat && wardrobe->platformMaskMat) {
    b->tiles.bare[0] = wardrobe->platformMat;
    b->tiles.bare[1] = wardrobe->platformMaskMat;
    b->tiles.bare[0]->SetColor(look.TintTile(WardrobeArt::kPlatformTint));
    b->tiles.bare[1]->SetColor(look.TintTile(WardrobeArt::kPlatformMaskTint));
  } else {
    for (const std::shared_ptr<Material>& bare : b->tiles.bare) bare->SetColor(look.TintTile(bare->color()));
  }
  BuildEnvironment(*b);
  BuildRunnerRig(*b);

  // Tiles before buildings: a chaser's jump takes the first collider around it as its target
  // unless a "Platform" is nearer the runner, and that first one should be a tile.
  b->tilePool = GameObject::Create("PlatformQuads", b->root)->transform();
  for (int first = 0, n = sizes.platformTiles; first < n; first += kTilesPerStep) {
    steps.Add([b, upTo = std::min(first + kTilesPerStep, n)] { GrowTiles(*b, upTo); });
  }
  b->buildingPool = GameObject::Create("Buildings", b->root)->transform();
  for (int first = 0, n = sizes.buildings; first < n; first += kBuildingsPerStep) {
    steps.Add([b, upTo = std::min(first + kBuildingsPerStep, n)] { GrowBuildings(*b, upTo); });
  }
  b->chaserPool = GameObject::Create("Agents", b->root)->transform();
  b->trapPool = GameObject::Create("Traps", b->root)->transform();
  steps.Add([b, sizes] { GrowTraps(*b, sizes); });
  for (int first = 0, n = sizes.chasers; first < n; first += kChasersPerStep) {
    steps.Add([b, upTo = std::min(first + kChasersPerStep, n)] { GrowChasers(*b, upTo); });
  }
  steps.Add([b] {
    const LayoutPools now = PoolsToBuild();
    GrowTiles(*b, now.platformTiles);
    GrowBuildings(*b, now.buildings);
    GrowTraps(*b, now);
    GrowChasers(*b, now.chasers);
    BuildFinish(*b);
    ChaserWakeZones::Build(b->root, b->chasers, LevelScene::kPlatformHeight);
    // A chaser knocked out behind the runner, where the camera does not look, is shown by a
    // look back.
    auto* watch = GameObject::Create("KnockOutWatch", b->root)->AddComponent<ChaserKnockOutWatch>();
    for (Agent* agent : b->chasers) watch->agents.emplace_back(agent);
    Ref<CameraRig> rig = b->runner.cameraRig;
    if (rig) {
      for (Agent* agent : b->chasers) rig->chasers.emplace_back(agent->transform());
    }
    watch->onKnockedOut = [rig](const Vector3& at) {
      if (rig) rig->LookBack(at.z);
    };
    // Assembly runs when the whole scene wakes, after everything built before it.
    auto* level = GameObject::Create("InGameLevelController", b->root)->AddComponent<InGameLevelController>();
    const LevelBuild::Pools& p = b->pools;
    level->agents = p.agents;
    level->buildings = p.buildings;
    level->platformQuad = p.platformQuad;
    level->key = p.key;
    level->finishline = p.finishline;
    level->rotator = p.rotator;
    level->rotatorH = p.rotatorH;
    level->door1side = p.door1side;
    level->door2side = p.door2side;
    level->gyotin = p.gyotin;
    level->gyotinDouble = p.gyotinDouble;
    level->wreckingBall = p.wreckingBall;
    level->player = p.player;
  });
}

LevelScene::Placement LevelScene::RoofCrawler(const Vector3& buildingPos, const Vector3& buildingEuler, const Vector3& roofLocal) {
  const Quaternion turn = Quaternion::Euler(buildingEuler);
  // Along the front, the way that leads toward the finish.
  const float along = (turn * Vector3::right()).z >= 0.0f ? kCrawlerAlongFront : -kCrawlerAlongFront;
  const Vector3 local(roofLocal.x + along, roofLocal.y, roofLocal.z + kBuildingDepth * 0.5f - kCrawlerBehindFront);
  return {buildingPos + turn * local + Vector3(0, kChaserBaseOffset, 0), buildingEuler};
}

void LevelScene::Register() { SceneManager::Register(kBuildIndex, "Level", Build); }
