/*
 * Runs a two-page shop on top of the static progress record in LevelData. Init binds the pages to
 * it; later clicks change a page's selection, ApplySelection copies that to the record and the
 * scene, and SelectTab redraws the visible page. OnUnlockClick settles and commits a purchase at
 * once, then PlaySearchAnimation steps through the shuffled locked items on a timer and
 * FinishSearch shows the result. While isSearcing is set, closing, changing tabs, choosing and
 * buying are refused, because the search steps act on whatever page selectedTabIndex names.
 */
#include "ui/SkinManager.h"

#include <string>

#include "flow/GameManager.h"
#include "framework/Helper.h"
#include "framework/TavoTween.h"
#include "framework/Timer.h"
#include "persistence/LevelData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runner/Player.h"
#include "services/AdManager.h"
#include "services/Reward.h"
#include "ui/InGameNotificationManager.h"
#include "ui/UIGoldManager.h"
#include "ui/UIManager.h"

using TavoSDK::Helper;
using TavoSDK::TavoTween;
using TavoSDK::Timer;

namespace {
// A null object is skipped, so callers can pass scene references that were left unset.
void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// The record's array of a page, which the page shares.
std::vector<int>& RecordStates(int page) { return page == SkinManager::kSkinPage ? LevelData::skinStates : LevelData::themeStates; }

void DressRunner() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->playerController) gm->playerController->OpenCurrentPlayer();
}

void SetThemeIndex(int theme) {
  if (GameManager* gm = GameManager::Instance()) gm->platformAnimatorIndex = theme;
}
}  // namespace

// Defined here so the class's vtable and type information live in this library.
SkinManager::~SkinManager() = default;

void SkinManager::Toast(NotiMessages message) {
  if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(message);
}

// The order matters: a pending search step is stopped before its flag is cleared, and the tab
// index is reset before GetSkinStates, which redraws the current page. SetThemeNSkin comes last
// because it reads the selections GetSkinStates loads. A search cut off here loses nothing, as its
// purchase is already in the record.
void SkinManager::Init() {
  if (cor) cor->Stop();
  selectedTabIndex = 0;
  SetActive(skinCanvas, false);
  GetSkinStates();
  isSearcing = false;
  SetThemeNSkin();
}

// The states are bound by pointer, so record and page stay one array. The selected indexes are
// copies: a later change to either side has to be carried over by hand, which ApplySelection does
// from page to record.
void SkinManager::GetSkinStates() {
  SkinIcons[kSkinPage].states = &LevelData::skinStates;
  SkinIcons[kSkinPage].selectedItemIndex = LevelData::selectedSkinIndex;
  SkinIcons[kThemePage].states = &LevelData::themeStates;
  SkinIcons[kThemePage].selectedItemIndex = LevelData::selectedThemeIndex;
  SelectTab(false);
}

// The casts to size_t turn a negative index into a huge one, so the single upper-bound test
// rejects it too. A theme without a texture leaves the materials as they are; a skin without a
// model leaves all previews hidden.
void SkinManager::SetThemeNSkin() {
  const size_t theme = static_cast<size_t>(SkinIcons[kThemePage].selectedItemIndex);
  const size_t skin = static_cast<size_t>(SkinIcons[kSkinPage].selectedItemIndex);
  if (theme < themeTextureArr.size()) {
    const std::shared_ptr<Texture2D>& texture = themeTextureArr[theme];
    if (themePlatformRend && themePlatformRend->sharedMaterial) themePlatformRend->sharedMaterial->SetTexture("_MainTex", texture);
    if (platformMat) platformMat->SetTexture("_MainTex", texture);
    if (platformMaskMat) platformMaskMat->SetTexture("_MainTex", texture);
  }
  for (GameObject* model : themeSkinArr) SetActive(model, false);
  if (skin < themeSkinArr.size()) SetActive(themeSkinArr[skin], true);
}

void SkinManager::OnUIOpenDown() {
  SetActive(SelectedBorder, true);
  SetThemeNSkin();
  SetActive(skinCanvas, true);
  SetActive(mainScreenCam, true);
  // The current page may be the other one: redraw it so the border sits where it belongs.
  SelectTab(true);
}

void SkinManager::OnHideClick() {
  // The search dresses the runner when it ends: it must not end during the run.
  if (isSearcing) {
    Toast(NotiMessages::NotReady);
    return;
  }
  SetActive(SkinPanel, false);
  SetActive(SkinPanel3D, false);
  SetActive(skinCanvas, false);
  SetActive(mainScreenCam, false);
  if (UIManager* ui = UIManager::Instance()) ui->SetUnEssantialUIElems(true);
  if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Play;
}

// An item without a slot leaves the border as it was. SelectTab hides the border before its loop,
// so there it stays hidden when the selected item is not drawn.
void SkinManager::PlaceBorder(int item) {
  const Skins& page = SkinIcons[static_cast<size_t>(selectedTabIndex)];
  if (!SelectedBorder || item < 0 || static_cast<size_t>(item) >= page.backs.size()) return;
  SetActive(SelectedBorder, true);
  SelectedBorder->transform()->SetPosition(page.backs[static_cast<size_t>(item)]->transform()->position());
}

void SkinManager::ShowTabs() {
  for (GameObject* tab : TabButtons) {
    // A pop still running from an earlier tab change would go on writing the scale set below.
    TavoTween::ForceStopTween(tab);
    tab->transform()->SetLocalScale(Vector3::one() * kPassiveTabScale);
    if (auto* image = tab->GetComponent<Image>()) image->color = TabPassiveColor;
  }
  if (static_cast<size_t>(selectedTabIndex) >= TabButtons.size()) return;
  GameObject* current = TabButtons[static_cast<size_t>(selectedTabIndex)];
  auto pop = std::make_shared<TavoSDK::TweenParams<int>>();
  pop->toVector3 = Vector3::one();
  pop->time = kTabPopSeconds;
  pop->easeType = EaseType::EaseOutElastic;
  pop->stopPreviousTweens = true;
  TavoTween::ScaleTo(current, pop);
  if (auto* image = current->GetComponent<Image>()) image->color = TabActiveColor;
}

// Redraws from the page's data alone: buttons, panel and border are switched off first, then what
// this page needs is switched on again. With fromUnlock the tabs are left alone, so the current
// tab does not pop a second time.
void SkinManager::SelectTab(bool fromUnlock) {
  const Skins& page = SkinIcons[static_cast<size_t>(selectedTabIndex)];
  SetActive(UnlockButton, false);
  SetActive(ClaimButton, false);
  SetActive(InfoPanel, false);
  SetActive(SelectedBorder, false);
  if (!fromUnlock) ShowTabs();
  // The loop runs over slots, not items. With 9 slots and 6 items, slots 6 to 8 have their
  // backgrounds hidden; with more items than slots, the surplus items are not drawn.
  for (size_t i = 0; i < page.imgs.size(); ++i) {
    const int item = static_cast<int>(i);
    Image* back = i < page.backs.size() ? page.backs[i] : nullptr;
    if (item >= page.Count()) {
      if (back) SetActive(back->gameObject(), false);
      continue;
    }
    if (back) {
      SetActive(back->gameObject(), true);
      back->color = ItemBackNormalColor;
    }
    if (i < page.sprites.size()) page.imgs[i]->sprite = page.sprites[i];
    const bool unlocked = page.IsUnlocked(item);
    GameObject* alt = i < page.alts.size() ? page.alts[i] : nullptr;
    if (page.isSelectedType) {
      SetActive(alt, false);
      if (item == page.selectedItemIndex) PlaceBorder(item);
    } else if (!unlocked && alt) {
      SetActive(alt, true);
      if (i < page.altTexts.size() && i < page.openLevels.size()) page.altTexts[i]->text = "Level " + std::to_string(page.openLevels[i]);
    }
    page.imgs[i]->color = unlocked ? Color::white() : ItemPassiveColor;
  }
  if (page.isSelectedType) {
    SetActive(UnlockButton, true);
    SetActive(ClaimButton, true);
  } else {
    SetActive(InfoPanel, true);
  }
}

void SkinManager::OnTabClick(int index) {
  // The current tab and indexes outside the pages are ignored before the search test, so such a
  // click gives no toast.
  if (index == selectedTabIndex || index < 0 || index >= static_cast<int>(SkinIcons.size())) return;
  if (isSearcing) {
    Toast(NotiMessages::NotReady);
    return;
  }
  selectedTabIndex = index;
  SelectTab(false);
}

// Carries the page's selection to the record and the scene but does not commit it; OnClickItem
// commits afterwards, and a purchase was committed before its search began. The theme index is
// handed to the game manager for either page.
void SkinManager::ApplySelection(int page) {
  const int item = SkinIcons[static_cast<size_t>(page)].selectedItemIndex;
  if (page == kSkinPage) {
    LevelData::selectedSkinIndex = item;
    DressRunner();
  } else {
    LevelData::selectedThemeIndex = item;
  }
  SetThemeIndex(LevelData::selectedThemeIndex);
  SetThemeNSkin();
}

void SkinManager::OnClickItem(int index) {
  Skins& page = SkinIcons[static_cast<size_t>(selectedTabIndex)];
  if (index == page.selectedItemIndex) return;
  if (isSearcing) {
    Toast(NotiMessages::NotReady);
    return;
  }
  // IsUnlocked also refuses indexes outside the page, so only a valid item reaches the selection
  // and the record.
  if (!page.IsUnlocked(index)) return;
  page.selectedItemIndex = index;
  if (static_cast<size_t>(index) < page.imgs.size()) page.imgs[static_cast<size_t>(index)]->color = Color::white();
  if (page.isSelectedType) PlaceBorder(index);
  ApplySelection(selectedTabIndex);
  LevelData::Commit("a wardrobe choice");
}

void SkinManager::OnUnlockClick() {
  if (isSearcing) {
    Toast(NotiMessages::NotReady);
    return;
  }
  if (LevelData::playerCoinCount < LevelData::UnlockCoinCount) {
    Toast(NotiMessages::NotEnough);
    return;
  }
  // Holds the indexes of the locked items: states 1, 0, 1, 0, 0 give 1, 3, 4. If the shuffle makes
  // that 4, 1, 3, item 3 wins, being last.
  std::vector<int> locked = Helper::FindAllIndexof(RecordStates(selectedTabIndex), 0);
  if (locked.empty()) {
    Toast(NotiMessages::AllWasUnlocked);
    return;
  }
  Helper::ShuffleList(locked);
  // The purchase is decided here, and its coins, item and selection are committed together: a
  // process killed during the search keeps all three or, before this commit, none. The search
  // only shows it.
  const int winner = locked.back();
  LevelData::playerCoinCount -= LevelData::UnlockCoinCount;
  // The page shares this array, so a redraw from here on would show the winner as unlocked, while
  // the page's own selectedItemIndex keeps the old choice until FinishSearch.
  RecordStates(selectedTabIndex)[static_cast<size_t>(winner)] = 1;
  (selectedTabIndex == kSkinPage ? LevelData::selectedSkinIndex : LevelData::selectedThemeIndex) = winner;
  LevelData::Commit("a wardrobe purchase");
  // The first step reads searchIndex, so it has to be back at the start of the new list before the
  // call.
  searchIndex = 0;
  isSearcing = true;
  PlaySearchAnimation(std::move(locked));
}

// Lights one item per call and schedules the next call, so n locked items take (n - 1) * 0.2 s:
// the list 4, 1, 3 lights 4 at once, 1 after 0.2 s, and 3 after 0.4 s, where the search ends. A
// single locked item finishes within the first call. The list must not be empty.
void SkinManager::PlaySearchAnimation(std::vector<int> list) {
  if (cor) cor->Stop();
  Skins& page = SkinIcons[static_cast<size_t>(selectedTabIndex)];
  const int lit = list[static_cast<size_t>(searchIndex)];
  if (static_cast<size_t>(lit) < page.backs.size()) page.backs[static_cast<size_t>(lit)]->color = ItemBackSearchColor;
  AudioSystem::Cue("search");
  ++searchIndex;
  if (searchIndex >= static_cast<int>(list.size())) {
    searchIndex = static_cast<int>(list.size()) - 1;
    FinishSearch(lit);
    return;
  }
  // Without a running game there is no wall clock to wait on: the search ends now.
  if (!Application::isPlaying()) {
    // The last entry is the winner OnUnlockClick already stored, so ending early gives the same
    // item as the full search.
    searchIndex = static_cast<int>(list.size()) - 1;
    FinishSearch(list.back());
    return;
  }
  // The step may fire after this object is gone; the reference is tested before anything is
  // touched.
  const Ref<SkinManager> self(this);
  cor = Timer::RunAfter(kSearchStepSeconds, [self, lit, list = std::move(list)] {
    if (!self) return;
    Skins& shown = self->SkinIcons[static_cast<size_t>(self->selectedTabIndex)];
    if (static_cast<size_t>(lit) < shown.backs.size()) shown.backs[static_cast<size_t>(lit)]->color = self->ItemBackNormalColor;
    self->PlaySearchAnimation(list);
  });
}

// Repeats in the page and scene what OnUnlockClick wrote to the record, so it needs no commit of
// its own. The selection is set before ApplySelection, which reads it, and the closing redraw also
// clears the search colour from the last lit item.
void SkinManager::FinishSearch(int winner) {
  isSearcing = false;
  AudioSystem::Cue("purchase");
  Skins& page = SkinIcons[static_cast<size_t>(selectedTabIndex)];
  RecordStates(selectedTabIndex)[static_cast<size_t>(winner)] = 1;
  page.selectedItemIndex = winner;
  ApplySelection(selectedTabIndex);
  if (UIManager* ui = UIManager::Instance()) ui->RefreshGoldCount();
  SelectTab(true);
  SetThemeNSkin();
}

void SkinManager::OnClaimClick() {
  AdManager* ads = AdManager::instance;
  // In test mode the request goes ahead even when no rewarded video is ready.
  if (!ads || (!ads->IsRewardedReady() && !ads->isTest)) {
    Toast(NotiMessages::NotReady);
    return;
  }
  const Ref<SkinManager> self(this);
  // Type and callback are in place before the video is requested, so a reward that comes back
  // finds them.
  Reward::type = AdType::VideoGoldX;
  Reward::callback = [self] {
    if (!self) return;
    UIManager* ui = UIManager::Instance();
    if (self->sender && self->VideoClaimText && ui && ui->moneyText) {
      // Init credits the 600 coins itself before the pieces fly, so crediting them here as well
      // would pay twice.
      self->sender->Init(self->VideoClaimText->transform()->position(), ui->moneyText->transform()->position(), kClaimCoinSpread,
                         static_cast<float>(kVideoClaimCoins), nullptr, "the wardrobe's video coins");
    } else {
      // Without the animation the coins are still the player's.
      LevelData::CreditCoins(kVideoClaimCoins, "the wardrobe's video coins");
      if (ui) ui->RefreshGoldCount();
    }
  };
  ads->ShowRewardedVideo();
}

// A page other than kSkinPage is taken as the theme page. The redraw is of the page currently
// open, which need not be the one changed.
void SkinManager::ApplyKeySkin(int page, int item) {
  std::vector<int>& states = RecordStates(page);
  if (item < 0 || static_cast<size_t>(item) >= states.size()) {
    Log::Error("SkinManager.ApplyKeySkin: page " + std::to_string(page) + " has no item " + std::to_string(item) + ".");
    return;
  }
  states[static_cast<size_t>(item)] = 1;
  SelectTab(false);
}

// Picks without unlocking: the record stays unchanged, so a second call may return the same item.
int SkinManager::SelectRandomLockedSkin() {
  std::vector<int> locked = Helper::FindAllIndexof(LevelData::skinStates, 0);
  if (locked.empty()) return -1;
  Helper::ShuffleList(locked);
  return locked.front();
}
