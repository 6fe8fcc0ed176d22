/*
 * Collects results by polling GameManager's state once per frame, and writes the progress section
 * in one go at quit. Awake has to come first, since Update appends to the array it creates.
 */
#include "flow/ProgressReport.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/app/RunReport.h"
#include "platform/core/Time.h"

int ProgressReport::quitAfterResults = 0;

// Creating the array here leaves an empty list in the report when no level ends.
void ProgressReport::Awake() { RunReport::Data()["results"] = nlohmann::json::array(); }

void ProgressReport::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Each update that sees one of these states adds an entry, so one entry per level depends on the
  // state lasting a single update.
  if (gm->gameStates == GameStates::Success || gm->gameStates == GameStates::Fail) {
    nlohmann::json& results = RunReport::Data()["results"];
    results.push_back({{"level", LevelData::uILevelIndex}, {"result", gm->gameStates == GameStates::Success ? "Success" : "Fail"}});
    // GameManager still handles this result in this frame; the quit comes at its end.
    if (quitAfterResults > 0 && static_cast<int>(results.size()) >= quitAfterResults) Application::Quit();
  }
}

void ProgressReport::OnApplicationQuit() {
  LevelManager* levels = LevelManager::Instance();
  // The non-throwing lookup lets the report be written even without a playable layout; the name is
  // then empty.
  const SavedLevelData* layout = levels ? levels->FindCurrentLevelData() : nullptr;
  RunReport::Data()["progress"] = {
      {"currentLayout", layout ? layout->name : ""},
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
