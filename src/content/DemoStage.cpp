/*
 * Assembles a demo scene in one pass, every object hanging under a single root that is returned to
 * the caller. Lit makes the materials and Place turns a mesh, a material and a local position into
 * a rendered child; camera, sun, route line and dust are set up by hand. The positions are tuned
 * to one another: tile tops lie at y 1.5, and the runner, trap, route and dust take their heights
 * from that. Lighting and fog go into the static RenderSettings, so they apply to more than the
 * returned root.
 */
#include "content/DemoStage.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

namespace {
// Each call makes a new material, so objects meant to be drawn as instances must share one
// returned pointer instead of calling this again.
std::shared_ptr<Material> Lit(const Color& c, bool instanced = false) {
  auto m = std::make_shared<Material>(Shader::Find("lit"));
  m->SetColor(c);
  m->enableInstancing = instanced;
  return m;
}

// The position is local to the parent, which lets the trap's parts turn with their pivot. Mesh and
// material arrive by value, so a caller that passes a named pointer keeps its own share for the
// next object.
MeshRenderer* Place(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    const Vector3& position, const Vector3& scale = Vector3::one()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = std::move(material);
  return r;
}
}  // namespace

GameObject* DemoStage::Build() {
  GameObject* root = GameObject::Create("DemoStage");
  Transform* t = root->transform();

  RenderSettings::ambientLight = Color(0.50f, 0.52f, 0.60f);
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.78f, 0.88f, 0.98f);
  RenderSettings::fogStartDistance = 25.0f;
  RenderSettings::fogEndDistance = 90.0f;
  RenderSettings::skyColor = Color(0.42f, 0.68f, 0.98f);
  // Must follow the fogColor line: the horizon takes the same colour so that distant, fogged
  // objects blend into the sky without a visible edge.
  RenderSettings::horizonColor = RenderSettings::fogColor;

  GameObject* camGo = GameObject::Create("Main Camera", t);
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 9.0f, -2});
  // LookAt turns the camera from where it stands, so the position has to be set first. The target
  // lies ahead of the runner at z 9, leaving more of the course in view than of the chasers.
  camGo->transform()->LookAt(Vector3(0, 1.5f, 13));
  Camera* camera = camGo->AddComponent<Camera>();
  camera->fieldOfView = 55.0f;

  GameObject* sun = GameObject::Create("Sun", t);
  sun->transform()->SetEulerAngles({48, -35, 0});
  Light* light = sun->AddComponent<Light>();
  light->intensity = 0.85f;
  light->shadowStrength = 0.55f;
  light->color = Color(1.0f, 0.97f, 0.9f);

  // Course tiles at platform height 1.5, two colours in turn, with a gap after the fourth.
  auto tile = Primitives::Box({6, 1, 8});
  auto tileA = Lit(Color::FromBytes(255, 214, 102), true), tileB = Lit(Color::FromBytes(255, 170, 90), true);
  for (int i = 0; i < 9; ++i) {
    // Tiles are 8 long, so a step of 8 makes them touch. Tile 3 is centred at z 24 and ends at 28;
    // tile 4 is centred at 35 and starts at 31, leaving a gap of 3.
    float z = static_cast<float>(i) * 8.0f + (i >= 4 ? 3.0f : 0.0f);
    Place("Tile", t, tile, i % 2 ? tileB : tileA, {0, 1.0f, z});
  }
  Place("Ground", t, Primitives::Plane(200, 200), Lit(Color::FromBytes(120, 200, 140)), {0, -0.02f, 60});

  // Buildings beside the course: one mesh, one instancing material, per-building colours.
  auto building = Primitives::Box();
  auto buildingMat = Lit(Color::white(), true);
  const Color palette[] = {Color::FromBytes(120, 180, 255), Color::FromBytes(255, 140, 160), Color::FromBytes(180, 150, 255),
                           Color::FromBytes(120, 220, 210)};
  for (int i = 0; i < 24; ++i) {
    // Odd and even buildings take opposite sides, and i / 2 below is an integer division, so two
    // neighbours share a row: 6 and 7 both stand at z 21.
    float side = i % 2 ? 1.0f : -1.0f;
    // Heights run from 3 to 9.4 in a scattered but repeatable order: the factor goes 0, 2, 4, 1, 3
    // and repeats. Half of h as the centre's y keeps every base at y 0.
    float h = 3.0f + static_cast<float>((i * 7) % 5) * 1.6f;
    MeshRenderer* b = Place("Building", t, building, buildingMat, {side * (8.5f + static_cast<float>(i % 3)), h * 0.5f, static_cast<float>(i / 2) * 7.0f},
                            {4, h, 5});
    // The colour goes into a per-renderer block because all buildings share buildingMat; setting
    // it on the material would recolour all of them.
    MaterialPropertyBlock block;
    block.SetColor("_Color", palette[i % 4]);
    b->SetPropertyBlock(block);
  }

  // The runner and the chasers behind it.
  Place("Runner", t, Primitives::Capsule(0.35f, 1.4f), Lit(Color::FromBytes(70, 140, 255)), {0, 2.2f, 9});
  auto chaserMesh = Primitives::Sphere(0.4f, 14, 9);
  auto chaserMat = Lit(Color::FromBytes(230, 60, 70), true);
  for (int i = 0; i < 6; ++i) {
    // Two rows of three: i 0 to 2 at z 6.6 with x -1.6, 0 and 1.6, then i 3 to 5 at z 5.4, shifted
    // by 0.8 to stand between the front ones.
    Place("Chaser", t, chaserMesh, chaserMat, {-1.6f + static_cast<float>(i % 3) * 1.6f + static_cast<float>(i / 3) * 0.8f, 1.95f, 6.6f - static_cast<float>(i / 3) * 1.2f});
  }

  // A bar trap across the course.
  GameObject* trap = GameObject::Create("Rotator", t);
  // Position and turn belong to the empty pivot, so post and bar, placed in its local space, stay
  // together when it rotates.
  trap->transform()->SetPosition({0, 2.1f, 18});
  trap->transform()->SetEulerAngles({0, 20, 0});
  Place("Post", trap->transform(), Primitives::Cylinder(0.25f, 1.2f), Lit(Color::FromBytes(90, 90, 110)), Vector3::zero());
  Place("Bar", trap->transform(), Primitives::Box({5, 0.35f, 0.35f}), Lit(Color::FromBytes(255, 90, 60)), {0, 0.5f, 0});

  // A guide line along the route and a dust burst at the runner's feet.
  GameObject* lineGo = GameObject::Create("Route", t);
  auto* line = lineGo->AddComponent<LineRenderer>();
  // The height of 1.52 lifts the line just off the tile tops at 1.5, so the two surfaces do not
  // flicker through each other.
  line->SetPositions({{0, 1.52f, 9.5f}, {1.2f, 1.52f, 16}, {-1.0f, 1.52f, 24}, {0, 1.52f, 32}});
  line->SetWidth(0.15f);
  line->SetColor(Color(1, 1, 1, 1));

  GameObject* dust = GameObject::Create("Dust", t);
  dust->transform()->SetPosition({0, 1.6f, 8.6f});
  auto* particles = dust->AddComponent<ParticleSystem>();
  particles->burstCount = 24;
  particles->startColor = Color(1, 1, 1, 1);
  particles->startColor2 = Color(1.0f, 0.55f, 0.2f, 1);
  particles->coneAngle = 60.0f;
  particles->startSpeedMin = 1.5f;
  particles->startSpeedMax = 3.5f;
  particles->gravityModifier = 0.6f;
  particles->startSize = 0.3f;
  particles->loop = true;
  particles->duration = 1.5f;
  particles->playOnAwake = true;
  return root;
}
