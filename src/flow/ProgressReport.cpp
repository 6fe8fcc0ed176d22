#include "flow/ProgressReport.h"

#include <array>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/app/RunRecorder.h"
#include "platform/app/RunReport.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "runner/Player.h"

int ProgressReport::quitAfterResults = 0;

// Creating the array here leaves an empty list in the report when no level ends.
void ProgressReport::Awake() { RunReport::Data()["results"] = nlohmann::json::array(); }

void ProgressReport::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->gameStates == GameStates::Success || gm->gameStates == GameStates::Fail) {
    nlohmann::json& results = RunReport::Data()["results"];
    nlohmann::json entry = {{"level", LevelData::uILevelIndex},
                            {"result", gm->gameStates == GameStates::Success ? "Success" : "Fail"},
                            {"frame", Time::frameCount}};
    // Where the runner stood, to the bit: runs at other display rates must agree on it.
    std::array<float, 3> runnerAt{};
    if (gm->playerController) {
      const Vector3 at = gm->playerController->transform()->position();
      entry["runnerAt"] = {at.x, at.y, at.z};
      runnerAt = {at.x, at.y, at.z};
    }
    RunRecorder::LevelEnded(entry["result"], Time::frameCount, runnerAt);
    results.push_back(std::move(entry));
    // GameManager still handles this result in this frame; the quit comes at its end.
    if (quitAfterResults > 0 && static_cast<int>(results.size()) >= quitAfterResults) Application::Quit();
  }
}

void ProgressReport::OnApplicationQuit() {
  LevelManager* levels = LevelManager::Instance();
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
  // Where the run left the runner's body (which steering moves across the road): what a drag
  // did, for tests that steer it.
  if (GameManager* gm = GameManager::Instance(); gm && gm->playerController && gm->playerController->player) {
    const Vector3 at = gm->playerController->player->position();
    RunReport::Data()["runnerAt"] = {at.x, at.y, at.z};
  }
}
