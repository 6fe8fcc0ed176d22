#include "persistence/LevelData.h"

#include "persistence/ArrayPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

int LevelData::currentLevelIndex = 0;
int LevelData::uILevelIndex = 0;
std::vector<int> LevelData::LevelQueueArray;
int LevelData::playerCoinCount = 0;
int LevelData::UnlockCoinCount = 0;
std::vector<int> LevelData::skinStates;
int LevelData::selectedSkinIndex = 0;
std::vector<int> LevelData::themeStates;
int LevelData::selectedThemeIndex = 0;
int LevelData::totalCollectedKeyCount = 0;
std::unique_ptr<LevelKeyState> LevelData::levelKeyState;
bool LevelData::isHapticOpen = false;
bool LevelData::isSoundOpen = false;
float LevelData::fillBarAmount = 0.0f;

std::vector<int> LevelData::DefaultStates() { return {1, 0, 0, 0, 0, 0, 0, 0}; }

void LevelData::InitDatas() {
  LevelQueueArray.clear();
  for (int p = 0; p < 30; ++p) LevelQueueArray.push_back(p);
  for (int layout : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 24, 23, 22, 21, 26, 27, 28, 29, 9, 8, 7, 6, 0, 2, 3, 4, 5, 1}) {
    LevelQueueArray.push_back(layout);
  }
  levelKeyState = std::make_unique<LevelKeyState>();
  UnlockCoinCount = 600;

  currentLevelIndex = PlayerPrefs::GetInt("CurrentLevelIndex", 0);
  uILevelIndex = PlayerPrefs::GetInt("UILevelIndex", 1);
  playerCoinCount = PlayerPrefs::GetInt("PlayerCoinCount", 0);
  levelKeyState->isLevelKeyCollected = ArrayPrefs::GetBool("LevelKeyState", false);
  totalCollectedKeyCount = PlayerPrefs::GetInt("TotalCollectedKeyCount", 0);
  selectedSkinIndex = PlayerPrefs::GetInt("SelectedSkinIndex", 0);
  selectedThemeIndex = PlayerPrefs::GetInt("SelectedThemeIndex", 0);
  skinStates = ArrayPrefs::GetIntArray("SkinStates");
  if (skinStates.empty()) skinStates = DefaultStates();
  themeStates = ArrayPrefs::GetIntArray("ThemeStates");
  if (themeStates.empty()) themeStates = DefaultStates();
  isHapticOpen = ArrayPrefs::GetBool("HapticStatus", true);
  isSoundOpen = ArrayPrefs::GetBool("SoundStatus", true);
  fillBarAmount = PlayerPrefs::GetFloat("FillBarAmount", 0.0f);
}

void LevelData::SaveDatas() {
  PlayerPrefs::SetInt("CurrentLevelIndex", currentLevelIndex);
  PlayerPrefs::SetInt("UILevelIndex", uILevelIndex);
  PlayerPrefs::SetInt("PlayerCoinCount", playerCoinCount);
  ArrayPrefs::SetBool("LevelKeyState", levelKeyState && levelKeyState->isLevelKeyCollected);
  PlayerPrefs::SetInt("TotalCollectedKeyCount", totalCollectedKeyCount);
  ArrayPrefs::SetIntArray("SkinStates", skinStates);
  PlayerPrefs::SetInt("SelectedSkinIndex", selectedSkinIndex);
  ArrayPrefs::SetIntArray("ThemeStates", themeStates);
  PlayerPrefs::SetInt("SelectedThemeIndex", selectedThemeIndex);
  ArrayPrefs::SetBool("HapticStatus", isHapticOpen);
  ArrayPrefs::SetBool("SoundStatus", isSoundOpen);
  PlayerPrefs::SetFloat("FillBarAmount", fillBarAmount);
}

void LevelData::PassLevel() {
  ++currentLevelIndex;
  if (currentLevelIndex >= static_cast<int>(LevelQueueArray.size())) currentLevelIndex = 0;
  ++uILevelIndex;
  SetLevelKeyState(false);
}

void LevelData::SetLevelKeyCollected() {
  ++totalCollectedKeyCount;
  if (totalCollectedKeyCount > 2) totalCollectedKeyCount = 0;
}

void LevelData::SetLevelKeyState(bool isCollected) { levelKeyState->isLevelKeyCollected = isCollected; }

bool LevelData::GetKeyState() { return levelKeyState->isLevelKeyCollected; }
