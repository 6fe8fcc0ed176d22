/*
 * Pauses the engine behind a panel, opened by a key, a loss of focus or an application pause.
 * openedByBlur_ records whether focus loss alone opened it, because only then does regained focus
 * resume the game. An open house ad suspends all three triggers.
 */
#include "ui/PauseScreen.h"

#include "persistence/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

bool PauseScreen::isOpen() const { return panel && panel->activeSelf(); }

void PauseScreen::Update() {
  const bool asked = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadStart);
  // Returns before the keys are marked used, leaving the press to an open house ad.
  if (!asked || (houseAd && houseAd->isOpen())) return;
  Input::UseKeyDown(KeyCode::Escape);
  Input::UseKeyDown(KeyCode::PadStart);
  if (isOpen()) Resume();
  else Open();
}

void PauseScreen::OnApplicationFocus(bool focused) {
  if (Application::runInBackground || (houseAd && houseAd->isOpen())) return;
  if (!focused && !isOpen()) {
    Open();
    // Set after Open, which clears it.
    openedByBlur_ = true;
  } else if (focused && openedByBlur_) {
    Resume();
  }
}

void PauseScreen::OnApplicationPause(bool paused) {
  // The player finds the game waiting, however long it was away.
  if (!paused || (houseAd && houseAd->isOpen())) return;
  if (!isOpen()) Open();
  // Focus returning after an application pause therefore leaves the panel up, even if a blur had
  // opened it first.
  openedByBlur_ = false;
}

void PauseScreen::Open() {
  // Without a panel the engine is not paused either, as nothing would show how to resume.
  if (!panel) return;
  openedByBlur_ = false;
  ShowSound();
  KeepPlaying();
  UIManager* ui = UIManager::Instance();
  // Remembered only if it was showing, so Resume never reveals a hint that was already hidden.
  if (ui && ui->tutorialPanel && ui->tutorialPanel->activeSelf()) {
    hiddenHint_ = ui->tutorialPanel;
    hiddenHint_->SetActive(false);
  }
  panel->SetActive(true);
  Engine::Current().SetPaused(true);
}

void PauseScreen::Resume() {
  openedByBlur_ = false;
  if (panel) panel->SetActive(false);
  KeepPlaying();
  if (hiddenHint_) hiddenHint_->SetActive(true);
  hiddenHint_ = nullptr;
  Engine::Current().SetPaused(false);
}

void PauseScreen::ToggleSound() {
  if (UIManager* ui = UIManager::Instance()) ui->OnSoundDown();
  ShowSound();
}

void PauseScreen::Quit() {
  if (quitQuestion) quitQuestion->SetActive(true);
}

void PauseScreen::ConfirmQuit() { Application::Quit(); }

// Also called by Open and Resume, so an unanswered question does not linger.
void PauseScreen::KeepPlaying() {
  if (quitQuestion) quitQuestion->SetActive(false);
}

void PauseScreen::ShowSound() {
  if (soundCaption) soundCaption->text = LevelData::isSoundOpen ? "SOUND ON" : "SOUND OFF";
}
