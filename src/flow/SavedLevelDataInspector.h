#pragma once
// Placed in a scene arranged by a designer: captures the arranged objects into a layout.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

class GameObject;
class SavedLevelData;
class TrapTypeDef;

class SavedLevelDataInspector : public Behaviour {
 public:
  /// The chasers, in chaser order.
  std::vector<GameObject*> agent;
  /// The traps, in trap order.
  std::vector<TrapTypeDef*> trapTypeDefs;
  /// Every platform tile; the active ones must come first.
  std::vector<GameObject*> platformQuad;
  /// The buildings, in building order; each has at least two children.
  std::vector<GameObject*> buildings;
  GameObject* keyPos = nullptr;
  GameObject* finishlinePos = nullptr;
  /// The layout to write.
  std::shared_ptr<SavedLevelData> data;

  /// Chasers, then traps, then the environment; stops at the first failed step (false).
  bool SaveLevel();
};
