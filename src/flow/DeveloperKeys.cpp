#include "flow/DeveloperKeys.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/RatingPromptSdk.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/Reward.h"
#include "ui/InGameNotificationManager.h"
#include "ui/UIGoldManager.h"
#include "ui/UIManager.h"

namespace {
// How far the pieces burst around the screen's centre [Units: screen pixels], as the claims do.
constexpr float kBurstMargin = 100.0f;
}  // namespace

void DeveloperKeys::Update() {
  if (Input::GetKeyDown(KeyCode::F1)) PayCoins();
  if (Input::GetKeyDown(KeyCode::F2)) {
    auto locked = std::find(LevelData::skinStates.begin(), LevelData::skinStates.end(), 0);
    if (locked != LevelData::skinStates.end()) *locked = 1;
  }
  if (Input::GetKeyDown(KeyCode::F3)) LevelData::isHapticOpen = !LevelData::isHapticOpen;
  if (Input::GetKeyDown(KeyCode::N)) {
    // Only before the run: during it the finish line would win the same level again, and after
    // a won one it would be won twice.
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameStates == GameStates::Play) {
      gm->gameStates = GameStates::Success;
    } else if (gm) {
      Log::Info("Developer key N: ignored, it wins a level only before its run starts.");
    }
  }
  if (Input::GetKeyDown(KeyCode::V) && AdManager::instance) {
    // A video that pays nothing, to see the house ad before any screen offers one.
    Reward::type = AdType::None;
    Reward::callback = nullptr;
    Log::Info(std::string("Developer key: a rewarded video is asked for") + (AdManager::instance->IsRewardedReady() ? "." : ", but none is ready."));
    AdManager::instance->ShowRewardedVideo();
  }
  if (Input::GetKeyDown(KeyCode::R)) {
    // Straight to the plugin: its own answers and cool-down still hold, the level does not.
    if (RatingPromptSdk* rating = RatingPromptSdk::Current()) rating->Show();
  }
  if (Input::GetKeyDown(KeyCode::W) && InGameNotificationManager::instance) {
    InGameNotificationManager::instance->SendANoti(static_cast<NotiMessages>(nextToast_));
    nextToast_ = (nextToast_ + 1) % (static_cast<int>(NotiMessages::SavedAgain) + 1);
  }
}

void DeveloperKeys::PayCoins() {
  UIGoldManager* gold = UIGoldManager::Instance();
  UIManager* hud = UIManager::Instance();
  if (!gold || !hud || !hud->moneyText) return;  // the singletons have logged what is missing
  // The coins fly from the middle of the screen to the counter, as a claim's fly from its button.
  const Vector3 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f);
  gold->Init(centre, hud->moneyText->transform()->position(), kBurstMargin, static_cast<float>(coinsPerPress));
  const bool saved = !PlayerPrefs::HasUnsavedChanges();
  Log::Info("Developer key: " + std::to_string(coinsPerPress) + " coins credited" + (saved ? " and saved." : ", not saved yet."));
}
