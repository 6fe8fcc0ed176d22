/*
 * Turns one layout into a playable level in a single pass when the scene wakes. Awake fetches the
 * current layout, and Assemble places the objects, bakes the navigation mesh over them and then
 * sets GameManager to Start, from where its Update moves on to Play. Layout lists and scene pools
 * are matched by index, and checked access with at() ends the assembly at the first entry that is
 * missing.
 */
#include "flow/InGameLevelController.h"

#include <array>

#include "chasers/Agent.h"
#include "course/RotatingTrapController.h"
#include "course/WreckingBallController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SavedLevelData.h"
#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "runner/Player.h"
#include "ui/UIManager.h"

void InGameLevelController::Awake() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) return;
  Assemble(levels->GetCurrentLevelData());
}

void InGameLevelController::Place(Transform* t, const Vector3& position, const Vector3& euler) {
  t->SetPositionAndRotation(position, Quaternion::Euler(euler));
}

// Needs key and finishline set by the scene. Without a GameManager the level is still placed and
// baked, but no state, theme or HUD call follows.
void InGameLevelController::Assemble(const SavedLevelData& L) {
  GameManager* gm = GameManager::Instance();
  PlaceAgents(L);
  // Before any trap exists, so a trap contact in the very first physics step finds the runner.
  if (gm) gm->playerController = player;
  PlaceTraps(L);
  PlacePlatformQuads(L);
  key->SetPosition(L.keyPos);
  key->gameObject()->SetActive(L.isKeyActive);
  finishline->SetPosition(L.finishlinePos);
  PlaceBuildings(L);
  // The walkable geometry is final only now; baking places the activated chasers on the mesh.
  if (!NavMesh::Bake()) Log::Warning("Level " + L.name + ": the navigation mesh is empty.");
  if (!gm) return;
  gm->gameStates = GameStates::Start;
  gm->platformAnimatorIndex = LevelData::selectedThemeIndex;
  if (UIManager* ui = UIManager::Instance()) ui->LevelStarted();
}

void InGameLevelController::PlaceAgents(const SavedLevelData& L) {
  std::vector<Ref<GameObject>> placed;
  // A negative count would become huge in this cast; LayoutFile::Read refuses such a layout.
  placed.reserve(static_cast<size_t>(L.agentsCount));
  for (size_t i = 0; i < static_cast<size_t>(L.agentsCount); ++i) {
    GameObject* go = agents.at(i)->gameObject();
    Place(go->transform(), L.agentsPosition.at(i), L.agentsRotation.at(i));
    // Tuning and pose are set before SetActive, so whatever runs on activation finds them in
    // place.
    go->GetComponent<Agent>()->GetObjectData() = L.agentsData.at(i);
    go->SetActive(true);
    placed.emplace_back(go);
  }
  if (GameManager* gm = GameManager::Instance()) gm->agents = std::move(placed);
}

void InGameLevelController::PlaceTraps(const SavedLevelData& L) {
  // One counter per kind, indexed by the kind's value.
  std::array<size_t, 7> counter{};
  // t indexes the lists that cover all traps, c the pool and speeds of one kind. For the kinds
  // Rotator, Door1, Rotator, the third trap takes trapPosition[2] but rotator[1] and
  // rotatorTurnSpeed[1].
  auto turning = [&](std::vector<Transform*>& pool, const std::vector<float>& speeds, size_t t, size_t& c) {
    Transform* trap = pool.at(c);
    Place(trap, L.trapPosition.at(t), L.trapRotation.at(t));
    trap->GetComponent<RotatingTrapController>()->rotationSpeed = speeds.at(c);
    trap->gameObject()->SetActive(true);
    ++c;
  };
  auto plain = [&](std::vector<Transform*>& pool, size_t t, size_t& c) {
    Transform* trap = pool.at(c);
    Place(trap, L.trapPosition.at(t), L.trapRotation.at(t));
    trap->gameObject()->SetActive(true);
    ++c;
  };
  for (size_t t = 0; t < static_cast<size_t>(L.trapCount); ++t) {
    const TrapType kind = L.trapTypes.at(t);
    switch (kind) {
      case TrapType::Rotator: turning(rotator, L.rotatorTurnSpeed, t, counter[0]); break;
      case TrapType::RotatorH: turning(rotatorH, L.rotatorTurnSpeedH, t, counter[1]); break;
      case TrapType::Door1: turning(door1side, L.door1TurnSpeed, t, counter[2]); break;
      case TrapType::Door2: turning(door2side, L.door2TurnSpeed, t, counter[3]); break;
      case TrapType::Gyotin: plain(gyotin, t, counter[4]); break;
      case TrapType::GyotinDouble: plain(gyotinDouble, t, counter[5]); break;
      // Not served by the lambdas: a ball has its own controller and takes two values, both
      // indexed by the ball's number among balls.
      case TrapType::WreckingBall: {
        size_t& c = counter[6];
        Transform* trap = wreckingBall.at(c);
        Place(trap, L.trapPosition.at(t), L.trapRotation.at(t));
        auto* ball = trap->GetComponent<WreckingBallController>();
        ball->animationspeed = L.wreckingBallAnimSpeed.at(c);
        ball->SetanimStartValue(L.wreckingBallAnimStart.at(c));
        trap->gameObject()->SetActive(true);
        ++c;
        break;
      }
      default: break;  // an unknown kind is skipped and moves no counter
    }
  }
}

void InGameLevelController::PlacePlatformQuads(const SavedLevelData& L) {
  // Hiding every tile first makes the result independent of what the scene had visible: a count of
  // 3 shows tiles 0 to 2 only.
  for (Transform* tile : platformQuad) tile->gameObject()->SetActive(false);
  for (size_t i = 0; i < static_cast<size_t>(L.platformQuadCount); ++i) platformQuad.at(i)->gameObject()->SetActive(true);
}

void InGameLevelController::PlaceBuildings(const SavedLevelData& L) {
  for (size_t i = 0; i < L.buildingsPos.size(); ++i) {
    Transform* building = buildings.at(i);
    Place(building, L.buildingsPos[i], L.buildingRot.at(i));
    // The second child is set in local space, so it follows the position and rotation just given
    // to its building.
    building->GetChild(1)->SetLocalPosition(L.buildingCrawlLocalPos.at(i));
    building->gameObject()->SetActive(true);
  }
}
