/*
 * Puts together a chaser: a root with navigation, a kinematic body, a capsule and the Agent, then
 * an inactive model and a ragdoll for each entry of the model set. The agent's two lists are
 * filled in the set's order, so one index picks a model and its matching ragdoll.
 */
#include "content/chasers/ChaserPrefab.h"

#include "chasers/Agent.h"
#include "chasers/ChaserModelTint.h"
#include "content/chasers/ChaserModelSet.h"
#include "content/chasers/ChaserRagdoll.h"
#include "gpuanim/GPUAnimComplexPlayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The chaser's own capsule, feet at the root [Units: m].
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.4f;

GameObject* BuildModel(Transform* parent, const ChaserModel& model, const Agent* agent) {
  GameObject* go = GameObject::Create(model.name, parent);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = model.mesh;
  // Needs a non-empty material list; ChaserModelSet::Load adds one per state, so the first belongs
  // to the falling state.
  renderer->sharedMaterial = model.materials.front();
  auto* player = go->AddComponent<GPUAnimComplexPlayer>();
  player->gpuAnimationConfig = model.configs;
  player->textureRawData = model.rawData;
  player->materialData = model.materials;
  player->enableInstancing = true;
  go->AddComponent<ChaserModelTint>()->agent = agent;
  // Feet on the walked surface.
  go->transform()->SetLocalPosition(Vector3(0.0f, -kChaserBaseOffset, 0.0f));
  go->SetActive(false);
  return go;
}
}  // namespace

Agent* BuildChaser(Transform* parent, GameObject* runner, const ChaserModelSet* models) {
  GameObject* root = GameObject::Create("Agent", parent);
  root->SetTag("Agent");

  auto* nav = root->AddComponent<NavMeshAgent>();
  nav->radius = kBodyRadius;
  nav->height = kBodyHeight + 0.4f;
  nav->acceleration = 40.0f;
  nav->angularSpeed = 720.0f;
  nav->baseOffset = kChaserBaseOffset;
  auto* body = root->AddComponent<Rigidbody>();
  // Kinematic, so forces and gravity do not push against the navigation agent's movement.
  body->SetIsKinematic(true);
  body->SetMass(60.0f);
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->SetRadius(kBodyRadius);
  capsule->SetHeight(kBodyHeight);
  // Half the height lifts the capsule onto its feet, and subtracting the base offset lowers it to
  // the walked surface, level with the models.
  capsule->SetCenter(Vector3(0.0f, kBodyHeight * 0.5f - kChaserBaseOffset, 0.0f));

  auto* agent = root->AddComponent<Agent>();
  agent->player = runner;
  agent->AnimTime = 0.5f;
  // The course's platforms stand at about 1.5; roofs and ledges above 2.5 are climbed down.
  agent->groundMinY = 0.0f;
  agent->groundMaxY = 2.5f;
  agent->minXPos = -2.0f;
  agent->maxXPos = 2.0f;
  // With no set the agent is still returned, with both lists empty.
  if (models) {
    for (const ChaserModel& model : models->models) agent->charList.push_back(BuildModel(root->transform(), model, agent));
    for (const ChaserModel& model : models->models) {
      ChaserRagdoll ragdoll = BuildChaserRagdoll(root->transform(), model);
      ragdoll.root->transform()->SetLocalPosition(Vector3(0.0f, -kChaserBaseOffset, 0.0f));
      // The offset goes on the ragdoll's root, while the agent is given the bone root.
      agent->ragdollParents.push_back(ragdoll.boneRoot);
    }
  }
  return agent;
}
