#pragma once
// The game-analytics SDK's manager. The game flow initialises the SDK itself at start-up; the
// progression event is offered but no flow of the game sends it.
#include "platform/core/Behaviour.h"
#include "platform/sdk/GameAnalyticsSdk.h"

class GAManager : public Behaviour {
 public:
  /// The manager in use.
  static GAManager* instance;

  ~GAManager() override;
  /// Becomes the instance and survives scene loads; a later manager's object is destroyed.
  void Awake() override;

  void Init();
  /// A progression event for the stored level: "world_1", "level_" n, score n, where n is the
  /// stored CurrentLevel plus 1.
  void SendEvent(GAProgressionStatus gAProgressionStatus);
};
