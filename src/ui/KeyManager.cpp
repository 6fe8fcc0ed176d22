/*
 * Runs the chest room from opening to leaving. ShowKeyPanel either draws fresh prizes or rebuilds
 * the room held in LevelData::chestRoom, SelectChest then spends one key per chest, and
 * HideKeyPanel drops the record and reports the outcome to the caller. Two numberings run side by
 * side: grid is indexed by opening, while gridforCheck, openedAt_ and the display lists are
 * indexed by chest, and openedAt_ links the two. ShowRoomButtons decides after each opening
 * whether play goes on, and KeepRoom copies the state into the progress record at each change that
 * must outlive the process.
 */
#include "ui/KeyManager.h"

#include <span>
#include <string>

#include "framework/Helper.h"
#include "framework/Timer.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/Reward.h"
#include "ui/InGameNotificationManager.h"
#include "ui/SkinManager.h"
#include "ui/UIGoldManager.h"
#include "ui/UIManager.h"

KeyManager* KeyManager::Instance = nullptr;

namespace {
// Accepts a null object, so an unassigned widget is skipped. A caller that reaches the object
// through a component must still have that component set.
void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// Every particle effect of `root`, its own and its children's, from the start.
void PlayWithChildren(ParticleSystem* root) {
  for (ParticleSystem* effect : root->GetComponentsInChildren<ParticleSystem>()) effect->Play();
}
}  // namespace

// The check keeps a duplicate's destruction from clearing the pointer to the live manager.
KeyManager::~KeyManager() {
  if (Instance == this) Instance = nullptr;
}

void KeyManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(this);
    return;
  }
  Instance = this;
}

void KeyManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KeyManager::Init() { ResetKeys(); }

// The reset comes first because RestoreRoom only hides and shows what differs from a room of
// closed chests. The page index must also be set before either branch, as PrizeIcon and the
// restored themeResponse read it.
void KeyManager::ShowKeyPanel(const std::vector<int>& data, std::function<void(ThemeResponse)> onComplete) {
  ResetChestPanel();
  themeResponse = ThemeResponse();
  selectedThemePageIndex = 0;
  if (LevelData::chestRoom) {
    // A room a killed game left open: as it was, prizes, open chests and keys.
    RestoreRoom(*LevelData::chestRoom);
  } else {
    DrawRoom(data);
    // The keys held go into the room, which is the player's until it is left: one commit.
    LevelData::totalCollectedKeyCount = 0;
    KeepRoom("the chest room opened");
  }
  // The HUD's keys follow the room's spending: they are the room's now.
  for (Image* key : KeysIn2DUI) key->sprite = KeyDeactiveIcon;
  // Kept for HideKeyPanel, which calls it with themeResponse when the player leaves.
  OnCompleteEvent = std::move(onComplete);
  if (KeyPanel) KeyPanel->Play("ChestParentAnim", -1, 0.0f);
  if (BannerAnimator) BannerAnimator->Play("BannerAnim", -1, 0.0f);

  SetActive(BestPrizeMoneyParent, false);
  if (BestPrizeThemeParent) SetActive(BestPrizeThemeParent->gameObject(), false);
  // -1 means that no skin was locked when the room was drawn, so PrizeIcon has nothing to show and
  // the banner offers coins instead.
  if (selectedGridIndex == -1) {
    SetActive(BestPrizeMoneyParent, true);
  } else if (BestPrizeThemeParent) {
    BestPrizeThemeParent->sprite = PrizeIcon();
    SetActive(BestPrizeThemeParent->gameObject(), true);
  }
}

// Fills all nine openings in advance, so later presses only read grid and a restored room pays
// what it would have paid before.
void KeyManager::DrawRoom(const std::vector<int>& data) {
  grid.assign(kChests, 0);
  gridforCheck.assign(kChests, 0);
  openedAt_.assign(kChests, 0);
  sira = 0;
  selectedGridIndex = -1;
  selectedThemeItemIndex = 0;
  myKeyCount = kKeys;
  canClick = true;

  // The indices of the zero entries are the locked skins; shuffling them and taking the first
  // picks one at random. With none locked, selectedGridIndex stays -1 and all nine openings hold
  // coins.
  std::vector<int> locked = TavoSDK::Helper::FindAllIndexof(data, 0);
  if (!locked.empty()) {
    TavoSDK::Helper::ShuffleArray(std::span<int>(locked));
    selectedThemeItemIndex = locked.front();
    // Gives 6, 7 or 8, since the upper bound is excluded: a draw of 2 makes 8, the ninth opening.
    selectedGridIndex = kFirstSkinOpening + Random::Range(0, kSkinOpenings);
    grid[static_cast<size_t>(selectedGridIndex)] = kSkinPrize;
  }
  for (int k = 0; k < kChests; ++k) {
    // The skin's slot already holds kSkinPrize, which a coin amount would overwrite.
    if (k == selectedGridIndex) continue;
    const auto [low, high] = kPrizeCoins[static_cast<size_t>(k)];
    grid[static_cast<size_t>(k)] = Random::Range(low, high);
  }
  for (Image* key : KeysIn3DUI) key->sprite = KeyActiveIcon;
}

// Shows opened prizes without paying them again, as they were committed when their chests opened.
// A skin already won is put back into themeResponse, so leaving the restored room still reports
// it.
void KeyManager::RestoreRoom(const ChestRoomRecord& room) {
  grid = room.prizes;
  openedAt_ = room.openedAt;
  gridforCheck.assign(kChests, 0);
  sira = room.Openings();
  selectedGridIndex = room.skinOpening;
  selectedThemeItemIndex = room.skinOpening >= 0 ? room.skinItem : 0;
  myKeyCount = room.keys;
  for (size_t chest = 0; chest < openedAt_.size() && chest < ChestIconParents.size(); ++chest) {
    if (openedAt_[chest] == 0) continue;
    gridforCheck[chest] = 1;
    SetActive(ChestIconParents[chest], false);
    // openedAt_ counts from 1 because 0 marks a closed chest. A chest opened fifth holds 5 and so
    // shows grid[4].
    const int prize = grid.at(static_cast<size_t>(openedAt_[chest] - 1));
    if (prize == kSkinPrize) {
      themeResponse = {selectedThemePageIndex, selectedThemeItemIndex, true};
      ChestThemeParents.at(chest)->sprite = PrizeIcon();
      SetActive(ChestThemeParents.at(chest)->gameObject(), true);
    } else {
      SetActive(ChestMoneyParents.at(chest), true);
      ChestTexts.at(chest)->text = std::to_string(prize);
    }
  }
  for (size_t i = 0; i < KeysIn3DUI.size(); ++i) KeysIn3DUI[i]->sprite = static_cast<int>(i) < myKeyCount ? KeyActiveIcon : KeyDeactiveIcon;
  // ShowRoomButtons only ever turns clicking off, so it has to be on before the call.
  canClick = true;
  ShowRoomButtons();
}

void KeyManager::ShowRoomButtons() {
  // Tested before the keys because the ninth opening can also spend the last key; with every chest
  // open, a video for more keys would be of no use.
  if (sira >= kChests) {
    canClick = false;
    SetActive(RealNoThanksButton, true);
    SetActive(GetButton, false);
    SetActive(NoThanksButton, false);
    SetActive(KeysIn3DUIParent, false);
    return;
  }
  if (myKeyCount > 0) return;
  canClick = false;
  SetActive(GetButton, true);
  SetActive(KeysIn3DUIParent, false);
  // Stops an earlier countdown before cor is replaced, since the old one could no longer be
  // reached through cor.
  StopNoThanksTimer();
  const Ref<GameObject> leave(NoThanksButton);
  // The step captures only a reference to the button, not this manager, and checks it when the
  // time is up.
  cor = TavoSDK::Timer::RunAfter(kNoThanksSeconds, [leave] {
    if (leave) leave->SetActive(true);
  });
}

// Copies the whole room rather than a change to it, so the fields must already hold their new
// values when this is called.
void KeyManager::KeepRoom(const std::string& step) {
  ChestRoomRecord room;
  room.prizes = grid;
  room.openedAt = openedAt_;
  room.keys = myKeyCount;
  room.skinOpening = selectedGridIndex;
  room.skinItem = selectedThemeItemIndex;
  LevelData::chestRoom = std::move(room);
  if (!step.empty()) LevelData::Commit(step);
}

// Both lookups are bounds-checked and throw if themeSets has no icon for the chosen page and item.
const Sprite* KeyManager::PrizeIcon() const {
  return themeSets.at(static_cast<size_t>(selectedThemePageIndex)).icons.at(static_cast<size_t>(selectedThemeItemIndex));
}

void KeyManager::ResetChestPanel() {
  StopNoThanksTimer();
  // ChestAnims sets the number of chests handled; the other three lists must be at least as long,
  // or at() throws.
  for (size_t i = 0; i < ChestAnims.size(); ++i) {
    SetActive(ChestIconParents.at(i), true);
    SetActive(ChestThemeParents.at(i)->gameObject(), false);
    SetActive(ChestMoneyParents.at(i), false);
    SetActive(ChestAnims[i]->gameObject(), false);
  }
  SetActive(KeysIn3DUIParent, true);
  SetActive(GetButton, false);
  SetActive(NoThanksButton, false);
  SetActive(RealNoThanksButton, false);
}

void KeyManager::SelectChest(int index) {
  const bool inRange = index >= 0 && index < static_cast<int>(gridforCheck.size());
  // Before the first room gridforCheck is empty, so every index is turned away here.
  if (!inRange) return;
  const size_t chest = static_cast<size_t>(index);
  const bool closed = gridforCheck[chest] == 0;
  if (canClick && closed) {
    SetActive(ChestIconParents.at(chest), false);
    // The prize depends on how many chests are open, not on which one is pressed. If chest 7 is
    // pressed first, sira is 0, the prize is grid[0], 50 to 69 coins, and openedAt_[7] becomes 1.
    const int prize = grid.at(static_cast<size_t>(sira));
    gridforCheck[chest] = 1;
    openedAt_.at(chest) = sira + 1;
    // Needs at least one key, which canClick ensures: ShowRoomButtons clears it once the keys
    // reach 0. Keys go dark from the last icon back, matching how RestoreRoom lights the first
    // myKeyCount icons.
    KeysIn3DUI.at(static_cast<size_t>(myKeyCount - 1))->sprite = KeyDeactiveIcon;
    --myKeyCount;
    ++sira;
    // The key spent, the chest opened and its prize are one commit, made with the prize.
    KeepRoom("");
    if (prize == kSkinPrize) {
      themeResponse.isWonTheme = true;
      themeResponse.pageIndex = selectedThemePageIndex;
      themeResponse.itemIndex = selectedThemeItemIndex;
      Image* display = ChestThemeParents.at(chest);
      display->sprite = PrizeIcon();
      SetActive(display->gameObject(), true);
      ApplySkinPrize();
      LevelData::Commit("a chest");
    } else {
      PayCoins(index, prize);
      SetActive(ChestMoneyParents.at(chest), true);
      ChestTexts.at(chest)->text = std::to_string(prize);
    }
    ParticleSystem* effect = ChestAnims.at(chest);
    SetActive(effect->gameObject(), true);
    PlayWithChildren(effect);
    AudioSystem::Cue("unlock");
    AudioSystem::Cue("chest");
    ShowRoomButtons();
    return;
  }
  // The hint is for a closed chest pressed without keys; pressing an open chest does nothing.
  if (sira < kChests && myKeyCount <= 0 && closed) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::NotEnoughKey);
  }
}

// Sends the coins flying from the chest to the HUD's counter. If any part of that show is absent,
// the amount is credited directly and the counter refreshed by hand.
void KeyManager::PayCoins(int index, int coins) {
  UIManager* ui = UIManager::Instance();
  UIGoldManager* gold = UIGoldManager::Instance();
  GameObject* from = ChestMoneyParents.at(static_cast<size_t>(index));
  if (gold && ui && ui->moneyText && from) {
    gold->Init(from->transform()->position(), ui->moneyText->transform()->position(), kCoinSpread, static_cast<float>(coins), nullptr, "a chest");
    return;
  }
  // Without the show the coins are still the player's.
  LevelData::CreditCoins(coins, "a chest");
  if (ui) ui->RefreshGoldCount();
}

void KeyManager::ApplySkinPrize() {
  if (SkinManager* wardrobe = SkinManager::Instance()) wardrobe->ApplyKeySkin(selectedThemePageIndex, selectedThemeItemIndex);
}

void KeyManager::OnGetButtonClick() {
  AdManager* ads = AdManager::instance;
  // In test mode the request goes ahead even when no video is ready.
  if (!ads || (!ads->IsRewardedReady() && !ads->isTest)) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::TryAgain);
    return;
  }
  const Ref<KeyManager> self(this);
  Reward::type = AdType::GetKey;
  Reward::callback = [self] {
    if (self) self->RefillKeys();
  };
  ads->ShowRewardedVideo();
}

// Sets the keys to three instead of adding three, which is the same thing because the offer
// appears only at zero. grid and sira are untouched, so the next chest continues the prize order.
void KeyManager::RefillKeys() {
  // A countdown still running would bring the leave button back after it is hidden below.
  StopNoThanksTimer();
  SetActive(GetButton, false);
  SetActive(NoThanksButton, false);
  SetActive(KeysIn3DUIParent, true);
  myKeyCount = kKeys;
  for (Image* key : KeysIn3DUI) key->sprite = KeyActiveIcon;
  AudioSystem::Cue("key");
  canClick = true;
  KeepRoom("three more keys");
}

void KeyManager::HideKeyPanel() {
  SetActive(KeyPanel3D, false);
  SetActive(KeyPanel2D, false);
  // The unopened prizes are given up with the room.
  LevelData::chestRoom.reset();
  LevelData::Commit("the chest room left");
  // Runs after the commit and before ResetKeys, so a key count changed by the callback is what the
  // icons then show.
  if (OnCompleteEvent) OnCompleteEvent(themeResponse);
  ResetKeys();
}

// With two keys in the record, icons 0 and 1 are lit and icon 2 is dark. The room's icons follow
// here too, until DrawRoom or RestoreRoom sets them for the room.
void KeyManager::ResetKeys() {
  for (size_t i = 0; i < KeysIn2DUI.size(); ++i) {
    const Sprite* icon = static_cast<int>(i) < LevelData::totalCollectedKeyCount ? KeyActiveIcon : KeyDeactiveIcon;
    KeysIn2DUI[i]->sprite = icon;
    if (i < KeysIn3DUI.size()) KeysIn3DUI[i]->sprite = icon;
  }
}

void KeyManager::SetVariables() {
  if (myFont) {
    for (GameObject* layer : {KeyPanel3D, KeyPanel2D}) {
      if (!layer) continue;
      for (Text* text : layer->GetComponentsInChildren<Text>(true)) text->font = myFont;
    }
  }
  // Pairs each icon with a pointer to its list, so one loop serves all four; a null icon leaves
  // its images as they are.
  const std::pair<const Sprite*, std::vector<Image*>*> lists[] = {{KeyIcon, &KeyImgs}, {ChestIcon, &ChestImgs}, {VideoIcon, &VideoImgs}, {MoneyIcon, &MoneyImgs}};
  for (const auto& [icon, images] : lists) {
    if (!icon) continue;
    for (Image* image : *images) image->sprite = icon;
  }
}

void KeyManager::StopNoThanksTimer() {
  // cor is kept after its step has run, so Stop may also be called on a finished one.
  if (cor) cor->Stop();
}
