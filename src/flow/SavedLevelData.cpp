/*
 * Captures a scene into parallel arrays: entry i of each chaser array describes chaser i, and
 * likewise for traps and buildings. Settings that only some trap kinds have go into shorter lists,
 * one per setting, filled in trap order. The Fill methods write straight into the layout, so after
 * a false return it is only partly filled and must not be used. A new capture replaces the values
 * of the last one.
 */
#include "flow/SavedLevelData.h"

#include "flow/TrapTypeDef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "shared/CapturableAgent.h"
#include "shared/CapturableRotatingTrap.h"
#include "shared/CapturableWreckingBall.h"

namespace {
// Returns false every time, so a caller can log and fail in a single return statement.
bool MissingComponent(const GameObject* go, const char* what) {
  Log::Error("Layout capture: trap '" + go->name() + "' has no " + what + " component.");
  return false;
}
}  // namespace

bool SavedLevelData::FillAgents(const std::vector<GameObject*>& agents) {
  agentsCount = static_cast<int>(agents.size());
  // Sized before the loop, so the three arrays keep one entry per chaser and can be written by
  // index.
  agentsPosition.assign(agents.size(), Vector3());
  agentsRotation.assign(agents.size(), Vector3());
  agentsData.assign(agents.size(), nullptr);
  for (size_t i = 0; i < agents.size(); ++i) {
    agentsPosition[i] = agents[i]->transform()->position();
    agentsRotation[i] = agents[i]->transform()->eulerAngles();
    auto* chaser = agents[i]->GetComponent<CapturableAgent>();
    if (!chaser) {
      Log::Error("Layout capture: chaser '" + agents[i]->name() + "' has no chaser component.");
      return false;
    }
    agentsData[i] = chaser->GetObjectData();
  }
  return true;
}

bool SavedLevelData::FillTraps(const std::vector<TrapTypeDef*>& defs) {
  trapCount = static_cast<int>(defs.size());
  trapTypes.assign(defs.size(), TrapType::WreckingBall);
  trapPosition.assign(defs.size(), Vector3());
  trapRotation.assign(defs.size(), Vector3());
  // These lists grow by push_back, so a second capture into the same layout would append to the
  // old values unless they were emptied here.
  for (auto* list :
       {&door1TurnSpeed, &door2TurnSpeed, &rotatorTurnSpeed, &rotatorTurnSpeedH, &wreckingBallAnimStart, &wreckingBallAnimSpeed}) {
    list->clear();
  }
  for (size_t i = 0; i < defs.size(); ++i) {
    trapPosition[i] = defs[i]->transform()->position();
    trapRotation[i] = defs[i]->transform()->eulerAngles();
    trapTypes[i] = defs[i]->Traptype;
  }
  // The per-kind lists follow trap order within each kind.
  for (size_t i = 0; i < defs.size(); ++i) {
    // For the traps Rotator, Door1, Rotator, rotatorTurnSpeed gets the speeds of traps 0 and 2 and
    // door1TurnSpeed that of trap 1. A reader has to count the traps of a kind to find its entry.
    GameObject* go = defs[i]->gameObject();
    // Stays null for kinds without a turn speed, which skips the shared capture after the switch.
    std::vector<float>* turnSpeeds = nullptr;
    switch (trapTypes[i]) {
      case TrapType::Rotator: turnSpeeds = &rotatorTurnSpeed; break;
      case TrapType::RotatorH: turnSpeeds = &rotatorTurnSpeedH; break;
      case TrapType::Door1: turnSpeeds = &door1TurnSpeed; break;
      case TrapType::Door2: turnSpeeds = &door2TurnSpeed; break;
      case TrapType::WreckingBall: {
        auto* ball = go->GetComponent<CapturableWreckingBall>();
        // Tested before either push, so the start and speed lists stay equally long.
        if (!ball) return MissingComponent(go, "wrecking-ball");
        wreckingBallAnimStart.push_back(ball->GetanimStartValue());
        wreckingBallAnimSpeed.push_back(ball->GetAnimationSpeed());
        break;
      }
      // These kinds have no parameters to capture and add to no list.
      case TrapType::Gyotin:
      case TrapType::GyotinDouble: break;
    }
    if (turnSpeeds) {
      auto* rotating = go->GetComponent<CapturableRotatingTrap>();
      if (!rotating) return MissingComponent(go, "rotating-trap");
      turnSpeeds->push_back(rotating->GetRotationSpeed());
    }
  }
  return true;
}

// The key and finish-line objects must exist; they are used without a null check. The trailing
// underscores keep these parameters apart from the members they fill.
void SavedLevelData::SetEnvUtils(const std::vector<GameObject*>& platformQuad, const std::vector<GameObject*>& buildings,
                                 GameObject* keyPos_, GameObject* finishlinePos_) {
  platformQuadCount = 0;
  for (GameObject* tile : platformQuad) {
    // Only the number of active tiles is kept, not which ones they are.
    if (tile->activeInHierarchy()) ++platformQuadCount;
  }
  // The position is stored even for an inactive key; isKeyActive tells whether it counts.
  keyPos = keyPos_->transform()->position();
  isKeyActive = keyPos_->activeInHierarchy();
  finishlinePos = finishlinePos_->transform()->position();
  buildingRot.assign(buildings.size(), Vector3());
  buildingsPos.assign(buildings.size(), Vector3());
  buildingCrawlLocalPos.assign(buildings.size(), Vector3());
  for (size_t i = 0; i < buildings.size(); ++i) {
    Transform* t = buildings[i]->transform();
    buildingsPos[i] = t->position();
    buildingRot[i] = t->eulerAngles();
    // Child indices start at 0, so each building needs at least two children. The position is
    // relative to the building, not to the world.
    buildingCrawlLocalPos[i] = t->GetChild(1)->localPosition();
  }
}
