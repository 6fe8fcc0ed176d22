/*
 * Makes one purchase in the wardrobe as a run of timed taps. Begin picks the page, notes both
 * clocks and the coin count, and presses the inventory button. Pump then turns the tab, presses
 * unlock and presses close, each step guarded by its own flag so that it happens once.
 */
#include "autoplay/WardrobePlayer.h"

#include <algorithm>
#include <thread>

#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
bool AnyLocked(const std::vector<int>& states) { return std::find(states.begin(), states.end(), 0) != states.end(); }

GameObject* CloseButton(const SkinManager& w) {
  Transform* close = w.SkinPanel ? w.SkinPanel->transform()->Find("CloseButton") : nullptr;
  return close ? close->gameObject() : nullptr;
}
}  // namespace

bool WardrobePlayer::CanBuy() {
  return LevelData::playerCoinCount >= LevelData::UnlockCoinCount && (AnyLocked(LevelData::skinStates) || AnyLocked(LevelData::themeStates));
}

void WardrobePlayer::Begin(bool preferSkins) {
  *this = WardrobePlayer{};
  // State 0 counts as locked. With every skin owned the theme page is taken even when preferSkins
  // is true; with every theme owned skins are taken even when it is false.
  const bool skins = AnyLocked(LevelData::skinStates) && (preferSkins || !AnyLocked(LevelData::themeStates));
  page_ = skins ? SkinManager::kSkinPage : SkinManager::kThemePage;
  startedAt_ = Time::unscaledTime;
  wallStart_ = std::chrono::steady_clock::now();
  coinsBefore_ = LevelData::playerCoinCount;
  UIManager* ui = UIManager::Instance();
  if (ui) tap_.Press(ui->inventory);
  opened_ = true;
}

double WardrobePlayer::Elapsed() const { return Time::unscaledTime - startedAt_; }

bool WardrobePlayer::Pump() {
  // The search steps wait on the wall clock: no faster than it while the wardrobe is open, so
  // the search has ended well before the close.
  const auto due = wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Elapsed()));
  if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  if (tap_.Lift()) return false;
  SkinManager* w = SkinManager::Instance();
  if (!w) return true;
  if (closed_) return !w->skinCanvas->activeSelf();
  if (!turned_ && Elapsed() >= kTabAt) {
    // Set even when the page already shows and no tap is needed; otherwise this branch would be
    // taken on every frame and the unlock never reached.
    turned_ = true;
    if (w->selectedTabIndex != page_) tap_.Press(w->TabButtons.at(static_cast<size_t>(page_)));
  } else if (!unlocked_ && Elapsed() >= kUnlockAt) {
    unlocked_ = true;
    tap_.Press(w->UnlockButton);
  } else if (unlocked_ && Elapsed() >= kVisitSeconds && !w->isSearcing) {
    // Reached only when the search is over, however late. Fewer coins than at Begin means
    // something was bought; otherwise bought_ stays empty.
    if (LevelData::playerCoinCount < coinsBefore_) {
      bought_ = std::string(page_ == SkinManager::kSkinPage ? "skin " : "theme ") +
                std::to_string(w->SkinIcons[static_cast<size_t>(page_)].selectedItemIndex);
    }
    closed_ = true;
    tap_.Press(CloseButton(*w));
  }
  return false;
}
