/*
 * Fills the shared RunReport data at three moments: an empty result list at the start, an entry
 * when an Update sees a finished level, and a snapshot of LevelData at quit.
 */
#include "content/ProgressReport.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/app/RunReport.h"

void ProgressReport::Awake() { RunReport::Data()["results"] = nlohmann::json::array(); }

void ProgressReport::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Nothing here remembers an entry already made, so one entry per result relies on the state
  // leaving Success or Fail before the next Update.
  if (gm->gameStates == GameStates::Success || gm->gameStates == GameStates::Fail) {
    RunReport::Data()["results"].push_back({{"level", LevelData::uILevelIndex},
                                            {"result", gm->gameStates == GameStates::Success ? "Success" : "Fail"}});
  }
}

void ProgressReport::OnApplicationQuit() {
  LevelManager* levels = LevelManager::Instance();
  // The layout's name is read only if a level manager holds at least one layout; the other fields
  // are static and need no manager.
  RunReport::Data()["progress"] = {
      {"currentLayout", levels && !levels->levelDatas.empty() ? levels->GetCurrentLevelData().name : ""},
      {"currentLevelIndex", LevelData::currentLevelIndex},
      {"uILevelIndex", LevelData::uILevelIndex},
      {"playerCoinCount", LevelData::playerCoinCount},
      {"skinStates", LevelData::skinStates},
      {"selectedSkinIndex", LevelData::selectedSkinIndex},
      {"themeStates", LevelData::themeStates},
      {"selectedThemeIndex", LevelData::selectedThemeIndex},
      {"totalCollectedKeyCount", LevelData::totalCollectedKeyCount},
      {"isHapticOpen", LevelData::isHapticOpen},
      {"isSoundOpen", LevelData::isSoundOpen},
      {"fillBarAmount", LevelData::fillBarAmount},
  };
}
