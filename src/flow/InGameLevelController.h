#pragma once
// Level assembly: when a copy of the level scene wakes, it applies the current layout to the
// scene's pools (chasers, traps, tiles, buildings, key, finish line), bakes the navigation mesh
// over what was placed, hands the runner and the chasers to GameManager and declares the level
// ready. The scene's pools are sized to the layout being loaded (LayoutPools), so a pool
// shorter than the layout needs is a broken scene and stops assembly with std::out_of_range.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Player;
class SavedLevelData;

class InGameLevelController : public Behaviour {
 public:
  /// Chaser pool; entry i receives chaser i of the layout. Each carries an Agent.
  std::vector<Transform*> agents;
  /// Building pool; each building has at least two children.
  std::vector<Transform*> buildings;
  /// Platform tiles, in the order in which layouts use them.
  std::vector<Transform*> platformQuad;
  Transform* key = nullptr;
  Transform* finishline = nullptr;
  /// Trap pools, one per kind; each carries its kind's controller.
  std::vector<Transform*> rotator;
  std::vector<Transform*> rotatorH;
  std::vector<Transform*> door1side;
  std::vector<Transform*> door2side;
  std::vector<Transform*> gyotin;
  std::vector<Transform*> gyotinDouble;
  std::vector<Transform*> wreckingBall;
  Player* player = nullptr;

  /// Assembles the level from LevelManager's current layout.
  void Awake() override;

 private:
  void Assemble(const SavedLevelData& L);
  /// World position and the rotation made from Euler angles [Units: m, degrees].
  static void Place(Transform* t, const Vector3& position, const Vector3& euler);
  void PlaceAgents(const SavedLevelData& L);
  void PlaceTraps(const SavedLevelData& L);
  void PlacePlatformQuads(const SavedLevelData& L);
  void PlaceBuildings(const SavedLevelData& L);
};
