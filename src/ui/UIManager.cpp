#include "ui/UIManager.h"

#include <string>

#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// A switched-off toggle is shown dimmed.
constexpr float kInactiveAlpha = 0.4f;

void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

// Defined here so the class's vtable and type information live in this library.
UIManager::~UIManager() = default;

int UIManager::GetCurrentHalveStartValue(int u) {
  const int v = u % kStopsPerGroup == 0 ? u - 1 : u;
  return kStopsPerGroup * (v / kStopsPerGroup) + 1;
}

int UIManager::GetCurrentLevelPosition(int u) { return (u - 1) % kStopsPerGroup; }

void UIManager::Init() {
  WriteLevelCaption();
  UpdateUICurrentLevelInfo();
  RefreshGoldCount();
  collectedKeyCount = LevelData::totalCollectedKeyCount;
  for (Image* key : keys) key->sprite = key_Inactive;
  for (int i = 0; i < collectedKeyCount && i < static_cast<int>(keys.size()); ++i) keys[static_cast<size_t>(i)]->sprite = key_Active;
  // Each handler flips its flag back, so the flags end as stored and the icons show them.
  LevelData::isHapticOpen = !LevelData::isHapticOpen;
  LevelData::isSoundOpen = !LevelData::isSoundOpen;
  OnHapticDown();
  OnSoundDown();
}

void UIManager::LevelStarted() {
  SetTutorialPanel(true);
  SetActive(roadMap, false);
  UpdateUICurrentLevelInfo();
  WriteLevelCaption();
}

void UIManager::WriteLevelCaption() {
  if (levelText) levelText->text = "LEVEL " + std::to_string(LevelData::uILevelIndex);
}

void UIManager::UpdateUICurrentLevelInfo() {
  const int u = LevelData::uILevelIndex;
  const int first = GetCurrentHalveStartValue(u);
  const int group = (first - 1) / kStopsPerGroup;
  const int current = GetCurrentLevelPosition(u);
  const size_t style = static_cast<size_t>(group % kBuildingStyles);
  if (buildingMaterial) buildingMaterial->SetTexture("_MainTex", buildingTextures.at(style));
  uI_LevelColorShower.at(0)->sprite = uI_NextPartSprites.at(style);
  uI_LevelColorShower.at(1)->sprite = uI_NextPartSprites.at((style + 1) % kBuildingStyles);
  for (size_t i = 0; i < uI_LevelTexts.size(); ++i) {
    const int stop = static_cast<int>(i);
    uI_LevelTexts[i]->text = std::to_string(first + stop);
    uI_LevelImages.at(i)->color = stop < current ? levelPastColor : stop == current ? levelCurrentColor : levelNotReachedColor;
  }
}

void UIManager::RefreshGoldCount() {
  if (moneyText) moneyText->text = std::to_string(LevelData::playerCoinCount);
}

void UIManager::SetCollectedKey(int count) { collectedKeyCount = collectedKeyCount < kKeyIcons ? count : 0; }

void UIManager::OpenKey() {
  // With every icon lit there is none left: the chest room resets the count first.
  if (collectedKeyCount < static_cast<int>(keys.size())) keys[static_cast<size_t>(collectedKeyCount)]->sprite = key_Active;
}

void UIManager::CloseKey() {
  if (collectedKeyCount < static_cast<int>(keys.size())) keys[static_cast<size_t>(collectedKeyCount)]->sprite = key_Inactive;
}

void UIManager::SetTutorialPanel(bool active) { SetActive(tutorialPanel, active); }

void UIManager::SetUnEssantialUIElems(bool active) {
  if (animator_Settings) SetActive(animator_Settings->gameObject(), active);
  SetActive(inventory, active);
  SetActive(tutorialPanel, active);
  SetActive(roadMap, active);
}

bool UIManager::UIEventCheck() {
  EventSystem* events = EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

void UIManager::OnSettingsDown() {
  if (animator_Settings) animator_Settings->SetTrigger(isSettingsOpen ? "Close" : "Open");
  isSettingsOpen = !isSettingsOpen;
}

void UIManager::ShowToggle(Image* image, bool on, const Sprite* active, const Sprite* inactive) {
  if (!image) return;
  image->sprite = on ? active : inactive;
  image->color.a = on ? 1.0f : kInactiveAlpha;
}

void UIManager::OnHapticDown() {
  ShowToggle(hapticImageRef, !LevelData::isHapticOpen, hapticActive, hapticInactive);
  LevelData::isHapticOpen = !LevelData::isHapticOpen;
}

void UIManager::OnSoundDown() {
  ShowToggle(soundImageRef, !LevelData::isSoundOpen, soundActive, soundInactive);
  LevelData::isSoundOpen = !LevelData::isSoundOpen;
  ApplySound();
}

void UIManager::ApplySound() {
  if (!Engine::HasCurrent()) return;
  if (AudioSystem* audio = Engine::Current().FindSystem<AudioSystem>()) audio->SetMuted(!LevelData::isSoundOpen);
}
