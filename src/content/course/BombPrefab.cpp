#include "content/course/BombPrefab.h"

#include <cmath>
#include <memory>
#include <vector>

#include "course/BombController.h"
#include "course/ContactMarkers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace {
// A flat band in the local xz plane from 0.42 to 0.5, seen from above and below.
std::shared_ptr<Mesh> ShockRing() {
  constexpr int kSegments = 48;
  constexpr float kInner = 0.42f;
  constexpr float kOuter = 0.5f;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<uint32_t> triangles;
  for (float up : {1.0f, -1.0f}) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
      for (float r : {kInner, kOuter}) {
        vertices.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
        normals.emplace_back(0.0f, up, 0.0f);
      }
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
      const uint32_t in0 = base + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
      if (up > 0.0f) triangles.insert(triangles.end(), {in0, in1, out0, out0, in1, out1});
      else triangles.insert(triangles.end(), {in0, out0, in1, out0, out1, in1});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}
}  // namespace

BombController* BombPrefab::Build(Transform* mount, Player* runner) {
  GameObject* go = GameObject::Create("Bomb", mount);
  go->SetTag(ContactMarkers::kBomb);
  go->SetLayer(Layers::IgnoreRaycast);
  // On the back, between the shoulders.
  go->transform()->SetLocalPosition({0.0f, 0.8f, -0.32f});
  go->transform()->SetLocalScale(Vector3::one() * 0.36f);

  // What the swell grows and fades is a flat shock ring along the ground, hidden until the
  // blast: a sphere that size would swallow the camera and tint the whole picture.
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = ShockRing();
  // Its own material: the swell fades it through the property block, and only a transparent
  // material shows the fade.
  auto material = std::make_shared<Material>(Shader::Find("unlit"));
  material->SetColor(Color::FromBytes(255, 236, 170));
  material->SetTransparent(true);
  renderer->sharedMaterial = material;
  renderer->shadowCastingMode = ShadowCastingMode::Off;
  renderer->SetEnabled(false);

  // The bomb itself, child 0, until it goes off.
  GameObject* shell = GameObject::Create("Shell", go->transform());
  auto* look = shell->AddComponent<MeshRenderer>();
  look->mesh = Primitives::Sphere(0.5f, 20, 12);
  look->sharedMaterial = std::make_shared<Material>(Shader::Find("lit"));
  look->sharedMaterial->SetColor(Color::FromBytes(255, 170, 30));
  look->shadowCastingMode = ShadowCastingMode::Off;

  go->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);

  auto* bomb = go->AddComponent<BombController>();
  bomb->player = runner;
  bomb->expansionRadius = Vector3::one() * kExpandedScale;
  bomb->animationTime = 3.0f;
  return bomb;
}
