#include "content/course/BombPrefab.h"

#include <memory>

#include "course/BombController.h"
#include "course/ContactMarkers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

BombController* BombPrefab::Build(Transform* mount, Player* runner) {
  GameObject* go = GameObject::Create("Bomb", mount);
  go->SetTag(ContactMarkers::kBomb);
  go->SetLayer(Layers::IgnoreRaycast);
  // On the back, between the shoulders.
  go->transform()->SetLocalPosition({0.0f, 0.8f, -0.32f});
  go->transform()->SetLocalScale(Vector3::one() * 0.36f);

  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Primitives::Sphere(0.5f, 20, 12);
  // Its own material: the swell fades it through the property block, and only a transparent
  // material shows the fade.
  auto material = std::make_shared<Material>(Shader::Find("lit"));
  material->SetColor(Color::FromBytes(255, 170, 30));
  material->SetTransparent(true);
  renderer->sharedMaterial = material;
  renderer->shadowCastingMode = ShadowCastingMode::Off;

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
