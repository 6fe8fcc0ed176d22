#pragma once
// A level layout: where the chasers, traps, buildings, key and finish line of the shared level
// scene stand and how they are tuned. Positions are world positions [Units: m]; rotations are
// Euler angles [Units: degrees]. Written by the capture of an arranged scene, read-only in game.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "shared/TrapType.h"

class AgentObjectData;
class GameObject;
class TrapTypeDef;

class SavedLevelData {
 public:
  /// The asset's name: its file name under layouts/ without ".json".
  std::string name;

  int agentsCount = 0;
  std::vector<Vector3> agentsPosition;
  std::vector<Vector3> agentsRotation;
  /// One shared tuning per chaser.
  std::vector<std::shared_ptr<const AgentObjectData>> agentsData;

  int trapCount = 0;
  std::vector<Vector3> trapPosition;
  std::vector<Vector3> trapRotation;
  std::vector<TrapType> trapTypes;
  /// Per-kind parameters: entry k belongs to the k-th trap of that kind in trap order.
  std::vector<float> door1TurnSpeed;
  std::vector<float> door2TurnSpeed;
  std::vector<float> rotatorTurnSpeed;
  std::vector<float> rotatorTurnSpeedH;
  std::vector<float> wreckingBallAnimStart;
  std::vector<float> wreckingBallAnimSpeed;

  /// Tiles in use, from the front of the tile pool.
  int platformQuadCount = 0;
  std::vector<Vector3> buildingsPos;
  std::vector<Vector3> buildingRot;
  /// Local position of each building's second child.
  std::vector<Vector3> buildingCrawlLocalPos;
  Vector3 keyPos;
  Vector3 finishlinePos;
  bool isKeyActive = false;

  /// Captures the chasers in order. False (logged) when one carries no chaser component.
  bool FillAgents(const std::vector<GameObject*>& agents);
  /// Captures the traps in order and their per-kind parameters. False (logged) when a trap
  /// lacks the component its kind takes its parameters from.
  bool FillTraps(const std::vector<TrapTypeDef*>& defs);
  /// Captures the tiles in use, the buildings, the key and the finish line.
  void SetEnvUtils(const std::vector<GameObject*>& platformQuad, const std::vector<GameObject*>& buildings, GameObject* keyPos,
                   GameObject* finishlinePos);
};
