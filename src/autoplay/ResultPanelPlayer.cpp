/*
 * Answers the screens after a run one button at a time, driven by a call to Pump each frame. Pump
 * lifts a finger still down, or else asks NextButton what to press, waits until that button has
 * stayed pressable for the reading time, and hands it to Tap. NextButton looks at the screens from
 * the topmost down, and Tap records what was pressed in flags that NextButton reads on later
 * frames to tell waiting from pressing. Those flags outlive a single screen, so Begin has to run
 * before each new result.
 */
#include "autoplay/ResultPanelPlayer.h"

#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/RatingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/KeyManager.h"
#include "ui/UIManager.h"

namespace {
// Shown, popped in to full size, and with a face that takes presses.
Button* Pressable(GameObject* root) {
  if (!root || !root->activeInHierarchy() || root->transform()->localScale().x < 1.0f) return nullptr;
  Button* button = root->GetComponentInChildren<Button>();
  return button && button->interactable ? button : nullptr;
}
}  // namespace

// Assigning a fresh object resets every field to its default in the header, so a new field needs a
// default there and the arguments must be stored after this step.
void ResultPanelPlayer::Begin(Choice choice, bool keepRevealedSkin, bool moreKeys) {
  *this = ResultPanelPlayer{};
  choice_ = choice;
  keepRevealedSkin_ = keepRevealedSkin;
  moreKeys_ = moreKeys;
}

// Reads the skin's state at the time of the call, not the tap, so a keep that got no video does
// not count. The sign is tested before the cast, as -1 would become a huge index.
bool ResultPanelPlayer::keptSkin() const {
  return offered_ >= 0 && static_cast<size_t>(offered_) < LevelData::skinStates.size() && LevelData::skinStates[static_cast<size_t>(offered_)] == 1;
}

void ResultPanelPlayer::Note(const char* screen) {
  if (!screens_.empty()) screens_ += ' ';
  screens_ += screen;
}

// Not a plain query: it also notes screens and may change the choice, so call it once a frame,
// from Pump.
GameObject* ResultPanelPlayer::NextButton() {
  // The dialog's veil takes every press: nothing under it can be answered first.
  if (GameObject* later = RatingLater()) {
    if (!ratingSeen_) Note("rating");
    ratingSeen_ = true;
    return later;
  }
  if (GameObject* close = RewardedVideoClose()) {
    if (!closeSeen_) Note("video");
    closeSeen_ = true;
    videoOpened_ = true;
    return close;
  }
  // With no close button showing, the next one counts as a new video and is noted again.
  closeSeen_ = false;
  if (GameObject* chests = ChestRoomButton()) return chests;
  UIManager* ui = UIManager::Instance();
  if (GameObject* reveal = ui ? ui->fromFillBarObj : nullptr; reveal && reveal->activeInHierarchy()) return RevealButton(reveal);
  // The choice decides which panel is looked for: with Retry or Skip, a success panel is never
  // answered.
  const bool success = choice_ == Choice::PlainClaim || choice_ == Choice::VideoClaim;
  GameObject* panel = !ui ? nullptr : success ? ui->successPanel : ui->failPanel;
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  if (!pressedPanel_) {
    switch (choice_) {
      case Choice::PlainClaim: return ui->moneyButton;
      case Choice::VideoClaim: return ui->moneyButton_Ad;
      case Choice::Skip: return ui->skipButton;
      case Choice::Retry: return ui->retryButton;
    }
  }
  // A skip that met "TRY AGAIN" leaves the panel up: the way on is the retry.
  if (choice_ == Choice::Skip && !videoOpened_ && Time::unscaledTime - tappedAt_ > kVideoAnswerTime) {
    // Changing the choice lets choice() report the retry, and clearing the flag makes the switch
    // above offer the retry button on later frames until it is tapped.
    choice_ = Choice::Retry;
    pressedPanel_ = false;
    return ui->retryButton;
  }
  return nullptr;
}

GameObject* ResultPanelPlayer::RevealButton(GameObject* reveal) {
  if (offered_ < 0) {
    Note("reveal");
    offered_ = UIManager::Instance()->fillbarSkinIndex;
  }
  // Tap recognises the keep button by this same name, so a rename must be made in both places.
  Transform* keep = reveal->transform()->Find("KeepButton");
  Transform* lose = reveal->transform()->Find("LoseButton");
  if (!keep || !lose) return nullptr;
  if (!keepRevealedSkin_) return lose->gameObject();
  if (!tappedKeep_) return keep->gameObject();
  // Polled while the video plays; once its close button shows, NextButton returns before getting
  // here.
  if (RewardedVideoOpen()) keepVideoOpened_ = true;
  // A keep that met "TRY AGAIN" leaves the reveal up: the way on is to lose the skin.
  if (!keepVideoOpened_ && Time::unscaledTime - tappedAt_ > kVideoAnswerTime) return lose->gameObject();
  return nullptr;
}

void ResultPanelPlayer::Pump() {
  // The lift takes a frame of its own and uses the stored point, since the button may have gone
  // since the press.
  if (fingerDown_) {
    Input::PointerUp(tapX_, tapY_);
    fingerDown_ = false;
    return;
  }
  // The chest room may come first and hide the success panel under it.
  if (UIManager* ui = UIManager::Instance(); ui && !notedPanel_) {
    // Runs before NextButton, so a panel and a chest room that appear in the same frame are listed
    // as "success chests".
    const bool success = ui->successPanel && ui->successPanel->activeInHierarchy();
    const bool fail = ui->failPanel && ui->failPanel->activeInHierarchy();
    if (success) Note("success");
    if (fail) Note("fail");
    notedPanel_ = success || fail;
  }
  GameObject* next = NextButton();
  if (next != target_) {
    target_ = next;
    readySince_ = -1.0;
  }
  if (!next || !Pressable(next)) {
    readySince_ = -1.0;
    return;
  }
  // The wait must be unbroken: pressable since 10.0 means a tap on the first frame at or after
  // 10.3, and a change of button or a moment unpressable starts it again.
  if (readySince_ < 0.0) readySince_ = Time::unscaledTime;
  if (Time::unscaledTime - readySince_ >= kReadingTime) Tap(next);
}

// Needs a root that is pressable this very frame, which Pump has just checked; the result is used
// without a null test.
void ResultPanelPlayer::Tap(GameObject* root) {
  const Rect r = Pressable(root)->GetComponent<RectTransform>()->screenRect();
  tapX_ = r.x + r.width * 0.5f;
  tapY_ = r.y + r.height * 0.5f;
  Input::PointerDown(tapX_, tapY_);
  fingerDown_ = true;
  // The close button shows only once the video has played to its end. The chest room's video
  // and buttons are not the panel's.
  const bool inRoom = KeyManager::Instance && KeyManager::Instance->KeyPanel2D && KeyManager::Instance->KeyPanel2D->activeInHierarchy();
  if (root == RewardedVideoClose()) {
    watchedVideo_ = watchedVideo_ || !inRoom;
  } else if (root->name() == "KeepButton") {
    tappedKeep_ = true;
  } else if (!inRoom && root != RatingLater()) {
    pressedPanel_ = true;
  }
  tappedAt_ = Time::unscaledTime;
  // Forgetting the target makes even the same button wait out the full reading time before another
  // tap.
  target_ = nullptr;
}

GameObject* ResultPanelPlayer::ChestRoomButton() {
  UIManager* ui = UIManager::Instance();
  KeyManager* room = KeyManager::Instance;
  if (!ui || !room || !ui->keyManager_UI3D || !ui->keyManager_UI3D->activeInHierarchy()) return nullptr;
  if (!inChestRoom_) Note("chests");
  inChestRoom_ = true;
  GameObject* leaves[] = {room->GetButton, room->NoThanksButton, room->RealNoThanksButton};
  if (room->RealNoThanksButton->activeInHierarchy()) return room->RealNoThanksButton;
  if (room->GetButton->activeInHierarchy()) {
    if (moreKeys_) {
      moreKeys_ = false;
      return room->GetButton;
    }
    return room->NoThanksButton->activeInHierarchy() ? room->NoThanksButton : nullptr;
  }
  if (!room->canClick) return nullptr;
  // The chests' own buttons, in the order of the chests: every button of the room but its leave
  // and get-keys buttons.
  int chest = 0;
  // `chest` counts only chest buttons, to stay in step with gridforCheck, where 0 marks a chest
  // still to open: with 1, 0, 0 the first is passed over and the second returned.
  for (Button* button : room->KeyPanel2D->GetComponentsInChildren<Button>()) {
    bool chestButton = true;
    for (GameObject* leave : leaves) chestButton = chestButton && !button->transform()->IsChildOf(leave->transform());
    if (!chestButton) continue;
    if (static_cast<size_t>(chest) < room->gridforCheck.size() && room->gridforCheck[static_cast<size_t>(chest)] == 0) return button->gameObject();
    ++chest;
  }
  return nullptr;
}

bool ResultPanelPlayer::RewardedVideoOpen() {
  HouseAdScreen* screen = FindObjectOfType<HouseAdScreen>();
  return screen && screen->isOpen();
}

GameObject* ResultPanelPlayer::RewardedVideoClose() {
  HouseAdScreen* screen = FindObjectOfType<HouseAdScreen>();
  if (!screen || !screen->isOpen() || !screen->closeButton) return nullptr;
  GameObject* close = screen->closeButton.get();
  return close->activeInHierarchy() ? close : nullptr;
}

GameObject* ResultPanelPlayer::RatingLater() {
  RatingDialog* dialog = FindObjectOfType<RatingDialog>();
  if (!dialog || !dialog->isOpen() || !dialog->laterRoot) return nullptr;
  GameObject* later = dialog->laterRoot.get();
  return later->activeInHierarchy() ? later : nullptr;
}
