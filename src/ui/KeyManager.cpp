/*
 * Draws nine prizes when the room opens and hands them out as chests are pressed. ShowKeyPanel
 * fills grid, indexed by order of opening, and stores the callback; SelectChest reads grid at sira
 * and marks the pressed chest in gridforCheck, so which chest is pressed never changes the prize.
 * canClick gates the presses: it drops when the keys run out, and RefillKeys raises it again
 * without touching the prizes or the opened chests. HideKeyPanel ends the visit by passing
 * themeResponse to the callback.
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
void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// Every particle effect of `root`, its own and its children's, from the start.
void PlayWithChildren(ParticleSystem* root) {
  for (ParticleSystem* effect : root->GetComponentsInChildren<ParticleSystem>()) effect->Play();
}
}  // namespace

KeyManager::~KeyManager() {
  // A duplicate that Awake rejected is destroyed too, and must not clear the pointer to the
  // manager in use.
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

void KeyManager::ShowKeyPanel(const std::vector<int>& data, std::function<void(ThemeResponse)> onComplete) {
  LevelData::totalCollectedKeyCount = 0;
  // Committed now: a restart inside the room must not open it again.
  LevelData::Commit();
  // This also stops a leave-button timer left from an earlier visit, which could otherwise show
  // the button in the new room.
  ResetChestPanel();

  grid.assign(kChests, 0);
  gridforCheck.assign(kChests, 0);
  sira = 0;
  selectedGridIndex = -1;
  selectedThemePageIndex = 0;
  selectedThemeItemIndex = 0;
  myKeyCount = kKeys;
  themeResponse = ThemeResponse();
  canClick = true;

  // Indices of the locked skins: data {1, 0, 1, 0} gives {1, 3}. With none locked
  // selectedGridIndex stays -1 and all nine openings pay coins.
  std::vector<int> locked = TavoSDK::Helper::FindAllIndexof(data, 0);
  if (!locked.empty()) {
    TavoSDK::Helper::ShuffleArray(std::span<int>(locked));
    selectedThemeItemIndex = locked.front();
    // The upper bound is exclusive, so this gives 6, 7 or 8: the seventh to ninth opening.
    selectedGridIndex = kFirstSkinOpening + Random::Range(0, kSkinOpenings);
    grid[static_cast<size_t>(selectedGridIndex)] = kSkinPrize;
  }
  for (int k = 0; k < kChests; ++k) {
    // The skin's opening keeps its kSkinPrize mark; a coin draw here would overwrite it.
    if (k == selectedGridIndex) continue;
    const auto [low, high] = kPrizeCoins[static_cast<size_t>(k)];
    grid[static_cast<size_t>(k)] = Random::Range(low, high);
  }

  // All three are lit directly: the collected count is already zero, so ResetKeys would show them
  // as spent.
  for (Image* key : KeysIn3DUI) key->sprite = KeyActiveIcon;
  OnCompleteEvent = std::move(onComplete);
  if (KeyPanel) KeyPanel->Play("ChestParentAnim", -1, 0.0f);
  if (BannerAnimator) BannerAnimator->Play("BannerAnim", -1, 0.0f);

  SetActive(BestPrizeMoneyParent, false);
  if (BestPrizeThemeParent) SetActive(BestPrizeThemeParent->gameObject(), false);
  if (selectedGridIndex == -1) {
    SetActive(BestPrizeMoneyParent, true);
  } else if (BestPrizeThemeParent) {
    BestPrizeThemeParent->sprite = themeSets.at(static_cast<size_t>(selectedThemePageIndex)).icons.at(static_cast<size_t>(selectedThemeItemIndex));
    SetActive(BestPrizeThemeParent->gameObject(), true);
  }
}

// Puts every chest back to closed, with its prizes and effect hidden. ChestAnims sets the number
// of chests, and the other per-chest lists must be at least as long, or at() throws.
void KeyManager::ResetChestPanel() {
  StopNoThanksTimer();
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
  // gridforCheck is empty until ShowKeyPanel has run, so before that every index is rejected here.
  const bool inRange = index >= 0 && index < static_cast<int>(gridforCheck.size());
  if (!inRange) return;
  const size_t chest = static_cast<size_t>(index);
  const bool closed = gridforCheck[chest] == 0;
  if (canClick && closed) {
    SetActive(ChestIconParents.at(chest), false);
    // Looked up by opening, not by chest: if chest 5 is pressed first it pays grid[0], 50 to 69
    // coins.
    const int prize = grid.at(static_cast<size_t>(sira));
    if (prize == kSkinPrize) {
      themeResponse.isWonTheme = true;
      themeResponse.pageIndex = selectedThemePageIndex;
      themeResponse.itemIndex = selectedThemeItemIndex;
      Image* display = ChestThemeParents.at(chest);
      display->sprite = themeSets.at(static_cast<size_t>(selectedThemePageIndex)).icons.at(static_cast<size_t>(selectedThemeItemIndex));
      SetActive(display->gameObject(), true);
      ApplySkinPrize();
    } else {
      PayCoins(index, prize);
      SetActive(ChestMoneyParents.at(chest), true);
      ChestTexts.at(chest)->text = std::to_string(prize);
    }
    gridforCheck[chest] = 1;
    ParticleSystem* effect = ChestAnims.at(chest);
    SetActive(effect->gameObject(), true);
    PlayWithChildren(effect);
    AudioSystem::Cue("chest");

    // Icons go out from the last to the first: with three keys left, icon 2 is switched off. The
    // index uses the count before it is lowered.
    KeysIn3DUI.at(static_cast<size_t>(myKeyCount - 1))->sprite = KeyDeactiveIcon;
    --myKeyCount;
    ++sira;
    // Tested before the key count, because the ninth opening also spends the last key of the third
    // round and would otherwise offer a video for chests that no longer exist.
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
    StopNoThanksTimer();
    // The button may be gone when the wait ends, so the timer holds a reference that it can test.
    const Ref<GameObject> leave(NoThanksButton);
    cor = TavoSDK::Timer::RunAfter(kNoThanksSeconds, [leave] {
      if (leave) leave->SetActive(true);
    });
    return;
  }
  // Reached when the press opened nothing. Only a closed chest pressed without keys gets the
  // message; an open one stays silent.
  if (sira < kChests && myKeyCount <= 0 && closed) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::NotEnoughKey);
  }
}

void KeyManager::PayCoins(int index, int coins) {
  UIManager* ui = UIManager::Instance();
  UIGoldManager* gold = UIGoldManager::Instance();
  GameObject* from = ChestMoneyParents.at(static_cast<size_t>(index));
  // The coin flight needs both its ends. The return below keeps the direct credit from running as
  // well.
  if (gold && ui && ui->moneyText && from) {
    gold->Init(from->transform()->position(), ui->moneyText->transform()->position(), kCoinSpread, static_cast<float>(coins));
    return;
  }
  // Without the show the coins are still the player's.
  LevelData::CreditCoins(coins);
  if (ui) ui->RefreshGoldCount();
}

void KeyManager::ApplySkinPrize() {
  if (SkinManager* wardrobe = SkinManager::Instance()) wardrobe->ApplyKeySkin(selectedThemePageIndex, selectedThemeItemIndex);
}

void KeyManager::OnGetButtonClick() {
  AdManager* ads = AdManager::instance;
  if (!ads || (!ads->IsRewardedReady() && !ads->isTest)) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::TryAgain);
    return;
  }
  const Ref<KeyManager> self(this);
  // Type and callback are set before the video is shown, so they are in place whenever it reports
  // back.
  Reward::type = AdType::GetKey;
  Reward::callback = [self] {
    if (self) self->RefillKeys();
  };
  ads->ShowRewardedVideo();
}

void KeyManager::RefillKeys() {
  // A timer still running would show the leave button over a room that is in play again. sira and
  // gridforCheck stay as they are, so after three openings the next prize is grid[3].
  StopNoThanksTimer();
  SetActive(GetButton, false);
  SetActive(NoThanksButton, false);
  SetActive(KeysIn3DUIParent, true);
  myKeyCount = kKeys;
  for (Image* key : KeysIn3DUI) key->sprite = KeyActiveIcon;
  canClick = true;
}

void KeyManager::HideKeyPanel() {
  SetActive(KeyPanel3D, false);
  SetActive(KeyPanel2D, false);
  if (OnCompleteEvent) OnCompleteEvent(themeResponse);
  ResetKeys();
}

void KeyManager::ResetKeys() {
  for (size_t i = 0; i < KeysIn2DUI.size(); ++i) {
    // A count of 2 lights icons 0 and 1 and leaves the rest dark.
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
  const std::pair<const Sprite*, std::vector<Image*>*> lists[] = {{KeyIcon, &KeyImgs}, {ChestIcon, &ChestImgs}, {VideoIcon, &VideoImgs}, {MoneyIcon, &MoneyImgs}};
  for (const auto& [icon, images] : lists) {
    if (!icon) continue;
    for (Image* image : *images) image->sprite = icon;
  }
}

void KeyManager::StopNoThanksTimer() {
  if (cor) cor->Stop();
}
