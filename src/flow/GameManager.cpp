#include "flow/GameManager.h"

#include <string>

#include "chasers/Agent.h"
#include "flow/LevelManager.h"
#include "persistence/DataModel.h"
#include "persistence/LevelData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/EventSystem.h"
#include "runner/CameraFollow.h"
#include "runner/Player.h"
#include "services/AdManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/LocalNotiManager.h"
#include "services/RateboxManager.h"
#include "ui/InGameNotificationManager.h"
#include "ui/KeyManager.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"
#include "ui/ResolutionManager.h"

bool GameManager::saveFailing = false;

void GameManager::Start() {
  saveFailing = false;
  resumed_ = false;
  // Every commit of the record says what it saved, and the player hears of trouble.
  LevelData::onCommit = [](bool saved, const std::string& step) { ReportSave(saved, step); };
  // The level manager loads the progress record, which every later step may read.
  if (LevelManager* levels = LevelManager::Instance()) levels->Init();
  if (UIManager* ui = UIManager::Instance()) ui->Init();
  if (FirebaseManager::instance) FirebaseManager::instance->Init();
  if (AdManager::instance) AdManager::instance->Init();
  if (AppsFlyerManager::instance) AppsFlyerManager::instance->Init();
  if (FacebookManager::instance) FacebookManager::instance->Init();
  if (RateboxManager::instance) RateboxManager::instance->Init();
  if (LocalNotiManager::instance) LocalNotiManager::instance->Init();
  if (GameAnalyticsSdk* gameAnalytics = GameAnalyticsSdk::Current()) gameAnalytics->Initialize();
  if (SkinManager* wardrobe = SkinManager::Instance()) wardrobe->Init();
  if (KeyManager::Instance) KeyManager::Instance->Init();
  if (ResolutionManager::instance) ResolutionManager::instance->Init();
  Application::targetFrameRate = 60;
  gameStates = GameStates::Start;
  platformAnimatorIndex = 0;
  ShowLevelOnStart();
}

void GameManager::ShowLevelOnStart() {
  if (LevelManager* levels = LevelManager::Instance()) levels->LoadLevel(LevelManager::kLevelSceneIndex);
}

void GameManager::Update() {
  switch (gameStates) {
    case GameStates::Start:
      if (UIManager* ui = UIManager::Instance()) ui->SetUnEssantialUIElems(true);
      gameStates = GameStates::Play;
      ResumeInterruptedStep();
      break;
    case GameStates::Success:
      gameStates = GameStates::Wait;
      LevelData::PassLevel();
      // The reward is the player's from this moment: the claim waits in the store until paid.
      LevelData::pendingClaim = true;
      if (AppsFlyerManager::instance) AppsFlyerManager::instance->SendLevelEvent();
      if (UIManager* ui = UIManager::Instance()) ui->SetSuccess();
      SaveWin();
      break;
    case GameStates::Fail:
      if (UIManager* ui = UIManager::Instance()) ui->SetFailed();
      gameStates = GameStates::Wait;
      SaveProgress("the lost level");
      break;
    case GameStates::Play: CheckRunStart(); break;
    case GameStates::Wait:
    case GameStates::Ad: break;
  }
  RetryUnsavedProgress();
}

bool GameManager::AnyTouchOverWidget() {
  EventSystem* events = EventSystem::current();
  if (!events) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (events->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
  }
  return false;
}

void GameManager::CheckRunStart() {
  if (AnyTouchOverWidget()) return;
  // A mouse makes no touches: its press is tested through the pointer.
  // A steering key starts the run as a tap does; the pointer resting on a widget does not stop it.
  const bool tapped = (Input::GetMouseButtonDown(0) && !UIManager::UIEventCheck()) || Player::SteerKeyDown();
  if (!tapped || !playerController) return;
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SetUnEssantialUIElems(false);
  if (CameraFollow::Instance) CameraFollow::Instance->isStartPos = false;
  if (ui) ui->SetTutorialPanel(false);
  // Armed chasers still wait for their activation zones.
  for (const Ref<GameObject>& go : agents) {
    if (!go) continue;
    if (auto* chaser = go->GetComponent<Agent>()) chaser->isPlayerActive = true;
  }
  playerController->SetRun();
  gameStates = GameStates::Wait;
}

void GameManager::KeyCollected() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->OpenKey();
    ui->SetCollectedKey(ui->collectedKeyCount + 1);
  }
  LevelData::SetLevelKeyCollected();
  LevelData::SetLevelKeyState(true);
  // The HUD shows the keys held, which a key past the room's three does not add to.
  if (UIManager* ui = UIManager::Instance()) ui->collectedKeyCount = LevelData::totalCollectedKeyCount;
  // The key is the player's from now on: a restart before the level ends keeps it.
  SaveProgress("a key");
}

void GameManager::SaveWin() {
  // One transaction holds the whole win (the level passed, the claim owed, the bar's share):
  // the record is written first, and the write of the levels won so far, which the rating
  // prompt and the progression event count from, commits it with its own.
  LevelData::SaveDatas();
  const bool changed = PlayerPrefs::HasUnsavedChanges();
  TavoSDK::DataModel::CurrentLevel(LevelData::uILevelIndex - 1);
  if (changed) ReportSave(!PlayerPrefs::HasUnsavedChanges(), "the won level");
}

void GameManager::ResumeInterruptedStep() {
  // Once, when the first level is ready: what a killed game left open is offered again.
  if (resumed_ || !playerController) return;
  resumed_ = true;
  UIManager* ui = UIManager::Instance();
  if (ui && ui->ResumeInterrupted()) gameStates = GameStates::Wait;
}

void GameManager::SetAgentsToPlayer() {
  if (playerController) playerController->SetPlayerEaten();
}

void GameManager::OnApplicationFocus(bool focus) {
  if (!focus) SaveProgress("progress, the game losing focus");
}

void GameManager::OnApplicationPause(bool pause) {
  if (pause) SaveProgress("progress, the game paused");
}

void GameManager::OnApplicationQuit() {
  SaveProgress("progress, the game quitting");
  LevelData::onCommit = nullptr;
}

void GameManager::SaveProgress(const std::string& step) {
  // Before start-up there is nothing loaded that could be written.
  if (!LevelData::levelKeyState) return;
  LevelData::Commit(step);
}

void GameManager::RetryUnsavedProgress() {
  if (!PlayerPrefs::HasUnsavedChanges() || Time::unscaledTime < nextSaveRetry) return;
  nextSaveRetry = Time::unscaledTime + kSaveRetrySeconds;
  // Quiet while the store still refuses: it said so at the first failure.
  if (PlayerPrefs::Save()) ReportSave(true, "what could not be saved before");
}

void GameManager::ReportSave(bool saved, const std::string& step) {
  std::string progress = "level " + std::to_string(LevelData::uILevelIndex) + ", " + std::to_string(LevelData::playerCoinCount) + " coins";
  if (saved) {
    Log::Info("Progress saved: " + progress + " (" + step + ").");
  } else {
    Log::Warning("Progress not saved yet (" + progress + ", " + step + "): the store cannot be written right now; the game keeps it and tries again.");
  }
  // Once per streak of failures, not at every retry.
  if (saved == saveFailing && InGameNotificationManager::instance) {
    InGameNotificationManager::instance->SendANoti(saved ? NotiMessages::SavedAgain : NotiMessages::NotSaved);
  }
  saveFailing = !saved;
}
