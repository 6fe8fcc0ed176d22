#include "content/LevelScene.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"

namespace {
constexpr float kTileWidth = 6.0f;

std::shared_ptr<Material> Lit(const Color& c, bool instanced) {
  auto m = std::make_shared<Material>(Shader::Find("lit"));
  m->SetColor(c);
  m->enableInstancing = instanced;
  return m;
}

// Meshes and materials shared by the objects of one copy of the scene; the tiles share one
// mesh and instanced materials, so the course draws in two calls.
struct CourseLook {
  std::shared_ptr<Mesh> tile = Primitives::Box({kTileWidth, LevelScene::kTileThickness, LevelScene::kTileLength});
  std::shared_ptr<Material> tileA = Lit(Color::FromBytes(255, 214, 102), true);
  std::shared_ptr<Material> tileB = Lit(Color::FromBytes(255, 170, 90), true);
  std::shared_ptr<Mesh> ground = Primitives::Plane(400, 1000);
  std::shared_ptr<Material> grass = Lit(Color::FromBytes(120, 200, 140), false);
};

void BuildEnvironment(Transform* root, const CourseLook& look) {
  RenderSettings::ambientLight = Color(0.50f, 0.52f, 0.60f);
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.78f, 0.88f, 0.98f);
  RenderSettings::fogStartDistance = 25.0f;
  RenderSettings::fogEndDistance = 90.0f;
  RenderSettings::skyColor = Color(0.42f, 0.68f, 0.98f);
  RenderSettings::horizonColor = RenderSettings::fogColor;

  GameObject* sun = GameObject::Create("Directional Light", root);
  sun->transform()->SetEulerAngles({48, -35, 0});
  Light* light = sun->AddComponent<Light>();
  light->intensity = 0.85f;
  light->shadowStrength = 0.55f;
  light->color = Color(1.0f, 0.97f, 0.9f);

  // Behind and above the start of the course, looking along it.
  GameObject* camera = GameObject::Create("Main Camera", root);
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 9.0f, -9.0f});
  camera->transform()->LookAt(Vector3(0, LevelScene::kPlatformHeight, 8.0f));
  camera->AddComponent<Camera>()->fieldOfView = 55.0f;

  GameObject* ground = GameObject::Create("Ground", root);
  ground->transform()->SetPosition({0, -0.02f, 400.0f});
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = look.ground;
  r->sharedMaterial = look.grass;
}

// Tiles [first, first + count) of the pool, end to end along +z, two colours in turn.
void BuildTiles(Transform* pool, const CourseLook& look, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    GameObject* tile = GameObject::Create("PlatformQuad", pool);
    tile->SetTag("Platform");
    tile->transform()->SetPosition(
        {0, LevelScene::kPlatformHeight - LevelScene::kTileThickness * 0.5f, (static_cast<float>(i) + 0.5f) * LevelScene::kTileLength});
    auto* r = tile->AddComponent<MeshRenderer>();
    r->mesh = look.tile;
    r->sharedMaterial = i % 2 ? look.tileB : look.tileA;
    tile->AddComponent<BoxCollider>()->SetSize({kTileWidth, LevelScene::kTileThickness, LevelScene::kTileLength});
  }
}
}  // namespace

void LevelScene::Build(SceneSteps& steps) {
  auto look = std::make_shared<CourseLook>();
  GameObject* root = GameObject::Create("Level");
  BuildEnvironment(root->transform(), *look);
  Transform* pool = GameObject::Create("PlatformQuads", root->transform())->transform();
  for (int first = 0; first < kPlatformTiles; first += kTilesPerStep) {
    steps.Add([pool, look, first] { BuildTiles(pool, *look, first, kTilesPerStep); });
  }
}

void LevelScene::Register() { SceneManager::Register(kBuildIndex, "Level", Build); }
