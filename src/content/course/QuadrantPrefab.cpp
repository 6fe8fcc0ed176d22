/*
 * Builds a trigger section whose drawn cover and stepping squares are handed to a
 * QuadrantController. The kit does the costly work once per section size, merging the whole
 * checker into one mesh, and each build then only places objects that share it. All heights are
 * measured from the root, which lies at floor level.
 */
#include "content/course/QuadrantPrefab.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "course/QuadrantController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace {
constexpr float kSquare = 1.0f;  // wished pitch of the checker; the section is split evenly [Units: m]
// Share of its cell a square covers; the remaining 8 percent shows as a gap between neighbours.
constexpr float kSquareFill = 0.92f;
constexpr float kSquareHeight = 0.06f;
constexpr float kCoverThickness = 0.04f;
constexpr float kZoneHeight = 2.0f;
constexpr Color kCover = Color::FromBytes(38, 42, 62);
constexpr Color kStepA = Color::FromBytes(255, 230, 90);
constexpr Color kStepB = Color::FromBytes(90, 220, 255);

std::shared_ptr<Material> Instanced(const Color& c) {
  auto m = std::make_shared<Material>(Shader::Find("lit"));
  m->SetColor(c);
  m->enableInstancing = true;
  return m;
}

// Rounds to the nearest whole count and gives at least one, so the pitch division never meets
// zero. A 2.8 m side gets 3 cells of about 0.93 m.
int Cells(float length) { return std::max(1, static_cast<int>(std::lround(length / kSquare))); }

// The checker as one mesh: a flat box per square, its colour in the vertices.
std::shared_ptr<Mesh> Checker(const Vector2& size) {
  const int nx = Cells(size.x), nz = Cells(size.y);
  const float px = size.x / static_cast<float>(nx), pz = size.y / static_cast<float>(nz);
  const std::shared_ptr<Mesh> square = Primitives::Box({px * kSquareFill, kSquareHeight, pz * kSquareFill});
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<Color> c;
  std::vector<uint32_t> t;
  for (int ix = 0; ix < nx; ++ix) {
    for (int iz = 0; iz < nz; ++iz) {
      // Centre of the cell, with the section centred on the root: on a 6 m side the first is at
      // -2.5. Half the height lifts the box so it rests on the floor.
      const Vector3 at{(static_cast<float>(ix) + 0.5f) * px - size.x * 0.5f, kSquareHeight * 0.5f,
                       (static_cast<float>(iz) + 0.5f) * pz - size.y * 0.5f};
      // Taken before this square's vertices go in; the template's indices count from zero and must
      // be shifted by it, or every square would draw the first one.
      const auto first = static_cast<uint32_t>(v.size());
      for (const Vector3& p : square->vertices()) v.push_back(p + at);
      n.insert(n.end(), square->normals().begin(), square->normals().end());
      uv.insert(uv.end(), square->uv().begin(), square->uv().end());
      // One colour per vertex, alternating with the parity of the cell.
      c.insert(c.end(), square->vertices().size(), (ix + iz) % 2 ? kStepA : kStepB);
      for (uint32_t i : square->triangles()) t.push_back(first + i);
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "QuadrantSteps";
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUVs(std::move(uv));
  mesh->SetColors(std::move(c));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

GameObject* Drawn(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                  const Vector3& at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterial = material;
  r->shadowCastingMode = ShadowCastingMode::Off;
  return go;
}
}  // namespace

QuadrantPrefab::Kit::Kit(const Vector2& sectionSize, float depth)
    : size(sectionSize),
      coverDepth(depth),
      cover(Primitives::Box({sectionSize.x, kCoverThickness, sectionSize.y})),
      steps(Checker(sectionSize)),
      coverMaterial(Instanced(kCover)),
      stepsMaterial(Instanced(Color::white())) {}

QuadrantController* QuadrantPrefab::Build(Transform* parent, const Kit& kit) {
  GameObject* root = GameObject::Create("Quadrant", parent);
  root->SetLayer(Layers::IgnoreRaycast);
  auto* zone = root->AddComponent<BoxCollider>();
  zone->SetIsTrigger(true);
  zone->SetSize({kit.size.x, kZoneHeight, kit.size.y});
  zone->SetCenter({0.0f, kZoneHeight * 0.5f, 0.0f});

  // The cover's underside lies exactly `coverDepth` below the floor: at 0.45 its centre is at
  // -0.43 and its top at -0.41.
  GameObject* mask = Drawn("Mask", root->transform(), kit.cover, kit.coverMaterial, {0.0f, kCoverThickness * 0.5f - kit.coverDepth, 0.0f});
  GameObject* steps = Drawn("Steps", root->transform(), kit.steps, kit.stepsMaterial, Vector3::zero());
  // Starts with the cover showing and the squares hidden.
  steps->SetActive(false);

  auto* quadrant = root->AddComponent<QuadrantController>();
  quadrant->Mask = mask;
  quadrant->Steps = steps;
  return quadrant;
}
