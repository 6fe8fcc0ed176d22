#include "content/runner/RunnerPrefab.h"

#include "content/runner/PartBuilder.h"
#include "content/runner/RunnerCar.h"
#include "content/runner/RunnerSkins.h"
#include "persistence/LevelData.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "runner/BezierRoute.h"
#include "runner/CameraFollow.h"
#include "runner/CameraRig.h"
#include "runner/Player.h"
#include "runner/PlayerAnimatorSub.h"

// The progress record checks a stored skin selection against this many skins.
static_assert(RunnerSkins::kCount == LevelData::kSkinCount);

namespace {
// The root runs 0.5 above the course surface: the leap lands it at y 2 on a course at 1.5.
constexpr float kFeet = -0.5f;

BezierRoute* BuildRoute(Transform* parent) {
  GameObject* go = GameObject::Create("BezierRoute", parent);
  auto* route = go->AddComponent<BezierRoute>();
  const char* names[] = {"P0", "P1", "P2", "P3"};
  for (size_t i = 0; i < route->controlPoints.size(); ++i) {
    route->controlPoints[i] = PartBuilder::Pivot(names[i], go->transform(), Vector3(0.0f, 2.0f, 3.0f * static_cast<float>(i)));
  }
  // The arch of the leap and of the car drive tops out around here [Units: m, world y].
  route->float_RouteHeight = 6.0f;
  return route;
}

constexpr float kOutlineWidth = 0.04f;  // [Units: m]
constexpr Color kOutlineColor = Color::FromBytes(18, 14, 24);

void AddBody(Player* player, PartBuilder& parts, Transform* car) {
  GameObject* body = GameObject::Create("Player", player->transform());
  body->SetTag("Player");
  auto* collider = body->AddComponent<CapsuleCollider>();
  collider->SetIsTrigger(true);
  collider->SetRadius(0.35f);
  collider->SetHeight(1.7f);
  collider->SetCenter({0.0f, kFeet + 0.85f, 0.0f});
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  player->player = body->transform();

  auto controller = RunnerSkins::Controller();
  for (int i = 0; i < RunnerSkins::kCount; ++i) {
    GameObject* skin = RunnerSkins::Build(i, body->transform(), parts, controller);
    skin->transform()->SetLocalPosition({0.0f, kFeet, 0.0f});
    skin->GetComponent<PlayerAnimatorSub>()->transform_Car = car;
    player->playerSkins.push_back(skin);
  }

  GameObject* hit = GameObject::Create("HitEffect", body->transform());
  hit->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto* burst = hit->AddComponent<ParticleSystem>();
  burst->burstCount = 45;
  burst->startLifetime = 0.8f;
  burst->startSpeedMin = 2.5f;
  burst->startSpeedMax = 6.0f;
  burst->startSize = 0.18f;
  burst->startColor = Color::FromBytes(240, 40, 40);
  burst->startColor2 = Color::FromBytes(255, 200, 60);
  burst->gravityModifier = 0.8f;
  player->particle_hit = burst;
}

CameraFollow* AddCamera(Player* player, CameraRig*& cameraRig) {
  Transform* rig = PartBuilder::Pivot("CameraRig", player->transform(), Vector3::zero());
  cameraRig = rig->gameObject()->AddComponent<CameraRig>();
  cameraRig->body = player->player;
  GameObject* go = GameObject::Create("Main Camera", rig);
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 60.0f;
  cam->farClipPlane = 300.0f;
  cameraRig->view = cam;
  auto* follow = go->AddComponent<CameraFollow>();
  follow->target = player->player;
  // Menu: in front of the runner, a little above its face, looking back at it.
  follow->camStartPos = {0.0f, 1.6f, 4.2f};
  follow->camStartRot = {12.0f, 180.0f, 0.0f};
  // Run: behind and above, looking down the course over the runner's head, high enough to pass
  // over the beams of the trap frames rather than through them and their raised blades.
  follow->camFollowPos = {0.0f, 7.5f, -8.0f};
  follow->camFollowRot = {36.0f, 0.0f, 0.0f};
  follow->smoothSpeed = 3.0f;
  follow->startSmoothSpeed = 3.0f;
  return follow;
}
}  // namespace

RunnerPrefab BuildRunner(Transform* parent) {
  PartBuilder parts;
  RunnerPrefab out;
  out.route = BuildRoute(parent);
  out.car = RunnerCar::Build(parent, parts);
  // Only the runner's own figure is outlined: it must read apart from crowds and chasers.
  parts.SetOutline(kOutlineWidth, kOutlineColor);

  GameObject* root = GameObject::Create("Runner", parent);
  out.player = root->AddComponent<Player>();
  out.player->bezierRoute = out.route;
  out.player->posXMin = -2.0f;
  out.player->posXMax = 2.0f;
  out.player->explosionArea = 12.0f;
  out.player->float_MovementTime = 0.1f;
  AddBody(out.player, parts, out.car);
  out.camera = AddCamera(out.player, out.cameraRig);
  return out;
}
