/*
 * Passes start-up and progression events to the game-analytics SDK, doing nothing when the build
 * has none. SendEvent takes the level from stored data, so the caller supplies only the status.
 */
#include "services/GAManager.h"

#include <string>

#include "persistence/DataModel.h"
#include "services/ServiceInstance.h"

GAManager* GAManager::instance = nullptr;

GAManager::~GAManager() {
  if (instance == this) instance = nullptr;
}

void GAManager::Awake() { ClaimServiceInstance(instance, this); }

void GAManager::Init() {
  if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current()) sdk->Initialize();
}

void GAManager::SendEvent(GAProgressionStatus gAProgressionStatus) {
  GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current();
  if (!sdk) return;
  // The stored level is one below the reported number: a stored 4 is sent as "level_5" with score
  // 5.
  const int n = TavoSDK::DataModel::CurrentLevel() + 1;
  sdk->NewProgressionEvent(gAProgressionStatus, "world_1", "level_" + std::to_string(n), n);
}
