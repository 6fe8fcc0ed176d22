#include "flow/DeveloperKeys.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "ui/InGameNotificationManager.h"

void DeveloperKeys::Update() {
  if (Input::GetKeyDown(KeyCode::F1)) {
    bool saved = LevelData::CreditCoins(coinsPerPress);
    Log::Info("Developer key: " + std::to_string(coinsPerPress) + " coins credited" + (saved ? " and saved." : ", not saved yet."));
  }
  if (Input::GetKeyDown(KeyCode::F2)) {
    auto locked = std::find(LevelData::skinStates.begin(), LevelData::skinStates.end(), 0);
    if (locked != LevelData::skinStates.end()) *locked = 1;
  }
  if (Input::GetKeyDown(KeyCode::F3)) LevelData::isHapticOpen = !LevelData::isHapticOpen;
  if (Input::GetKeyDown(KeyCode::N)) {
    if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Success;
  }
  if (Input::GetKeyDown(KeyCode::W) && InGameNotificationManager::instance) {
    InGameNotificationManager::instance->SendANoti(static_cast<NotiMessages>(nextToast_));
    nextToast_ = (nextToast_ + 1) % (static_cast<int>(NotiMessages::NotEnoughKey) + 1);
  }
}
