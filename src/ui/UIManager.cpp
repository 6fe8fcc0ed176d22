/*
 * Drives the HUD, the settings switches, the result panels and the steps between a finished level
 * and the next one. Captions, switches and the skin bar show values held in LevelData and
 * Settings. A win runs from SetSuccess through ShowSuccessPanel, MoneyButtonPressed and
 * PayFlyingCoins to FinishClaim, which either leaves the panel or passes a full bar on to the skin
 * reveal that CloseSkinReveal ends. Because these steps are spread over delays and videos,
 * moneyCollected holds the claim and leavingLevel holds skip and retry against a second press.
 * Init needs the progress record loaded.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/GameManager.h"
#include "framework/ColourPalette.h"
#include "framework/MotionComfort.h"
#include "flow/LevelManager.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/Reward.h"
#include "ui/InGameNotificationManager.h"
#include "ui/KeyManager.h"
#include "ui/SkinManager.h"
#include "ui/StageFraming.h"
#include "ui/UIGoldManager.h"

namespace {
// A switched-off toggle is shown dimmed.
constexpr float kInactiveAlpha = 0.4f;

// Widgets are handed over by the scene and may be null; a null one is passed over, so callers need
// no test of their own.
void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

// Defined here so the class's vtable and type information live in this library.
UIManager::~UIManager() = default;

// The last stop of a group divides evenly by 5 and would land in the next group, so it is moved
// back by one first: 5 becomes 4 and gives 1, while 6 stays 6 and gives 6. Level 10 gives 6 as
// well.
int UIManager::GetCurrentHalveStartValue(int u) {
  const int v = u % kStopsPerGroup == 0 ? u - 1 : u;
  return kStopsPerGroup * (v / kStopsPerGroup) + 1;
}

// Levels count from 1 and stops from 0: level 5 is stop 4 and level 6 is stop 0 again. A level of
// 0 would give -1, hence the need for u >= 1.
int UIManager::GetCurrentLevelPosition(int u) { return (u - 1) % kStopsPerGroup; }

// Meant for one call per manager, as each call adds another listener to the AdManager.
void UIManager::Init() {
  WriteLevelCaption();
  UpdateUICurrentLevelInfo();
  RefreshGoldCount();
  collectedKeyCount = LevelData::totalCollectedKeyCount;
  for (Image* key : keys) key->sprite = key_Inactive;
  // Bounded by the icons as well as by the count, so a stored count above the number of icons
  // cannot index past the end.
  for (int i = 0; i < collectedKeyCount && i < static_cast<int>(keys.size()); ++i) keys[static_cast<size_t>(i)]->sprite = key_Active;
  // The icons show the switches as stored; nothing is written.
  ShowToggle(hapticImageRef, LevelData::isHapticOpen, hapticActive, hapticInactive);
  ShowToggle(soundImageRef, LevelData::isSoundOpen, soundActive, soundInactive);
  ShowToggle(analyticsImageRef, AnalyticsEnabled(), analyticsActive, analyticsInactive);
  ShowPalette();
  ShowVolumes();
  ShowToggle(motionImageRef, MotionComfort::Reduced(), analyticsActive, analyticsInactive);
  // Comes after the record is loaded, since it hands the stored sound flag and volumes to the
  // audio system.
  ApplySound();
  // The loading screen is the first screen: the calm loop starts under it.
  AudioSystem::CueMenuMusic();
  if (AdManager::instance) {
    const Ref<UIManager> self(this);
    AdManager::instance->AddClosedWithoutRewardListener([self] {
      if (self) self->OnVideoClosedWithoutReward();
    });
  }
}

void UIManager::LevelStarted() {
  AudioSystem::CueMenuMusic();
  SetTutorialPanel(true);
  SetSuccessPanel(false);
  SetFailPanel(false);
  // The new level frees the skip and retry buttons that leaving the last one had locked.
  leavingLevel = false;
  SetActive(roadMap, false);
  UpdateUICurrentLevelInfo();
  WriteLevelCaption();
}

void UIManager::WriteLevelCaption() {
  if (levelText) levelText->text = "LEVEL " + std::to_string(LevelData::uILevelIndex);
}

// Level 7 worked through: first is 6, group 1, current 1, style 1. The stops read 6 to 10, the
// first in the past colour, the second in the current one and the rest as not reached. The at()
// calls throw when a list is shorter than the header's limits.
void UIManager::UpdateUICurrentLevelInfo() {
  const int u = LevelData::uILevelIndex;
  const int first = GetCurrentHalveStartValue(u);
  const int group = (first - 1) / kStopsPerGroup;
  const int current = GetCurrentLevelPosition(u);
  const size_t style = static_cast<size_t>(group % kBuildingStyles);
  if (buildingMaterial) buildingMaterial->SetTexture("_MainTex", buildingTextures.at(style));
  uI_LevelColorShower.at(0)->sprite = uI_NextPartSprites.at(style);
  // Wraps round after the last style: group 5 shows style 5 and announces style 0.
  uI_LevelColorShower.at(1)->sprite = uI_NextPartSprites.at((style + 1) % kBuildingStyles);
  for (size_t i = 0; i < uI_LevelTexts.size(); ++i) {
    const int stop = static_cast<int>(i);
    uI_LevelTexts[i]->text = std::to_string(first + stop);
    // The colour goes through the palette at the moment of drawing, so a palette change shows here
    // only after another call.
    uI_LevelImages.at(i)->color = ColourPalette::Recolour(stop < current ? levelPastColor : stop == current ? levelCurrentColor : levelNotReachedColor);
  }
}

void UIManager::RefreshGoldCount() {
  if (moneyText) moneyText->text = std::to_string(LevelData::playerCoinCount);
}

// The test is on the count held before the call, not on the new one: with 2 held, 3 is stored;
// with 3 held, any value stores 0.
void UIManager::SetCollectedKey(int count) { collectedKeyCount = collectedKeyCount < kKeyIcons ? count : 0; }

// The count serves as the index of the next dark icon: with 1 key held, keys[1], the second icon,
// lights. Call it before the count is raised, or the icon after the right one lights.
void UIManager::OpenKey() {
  // With every icon lit there is none left: the chest room resets the count first.
  if (collectedKeyCount < static_cast<int>(keys.size())) keys[static_cast<size_t>(collectedKeyCount)]->sprite = key_Active;
}

// The mirror of OpenKey: to darken the last lit icon the count must already be lowered, as with 3
// held there is no keys[3] and nothing happens.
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
  // The trigger is picked from the state before the flip on the next line.
  if (animator_Settings) animator_Settings->SetTrigger(isSettingsOpen ? "Close" : "Open");
  isSettingsOpen = !isSettingsOpen;
}

void UIManager::ShowToggle(Image* image, bool on, const Sprite* active, const Sprite* inactive) {
  if (!image) return;
  image->sprite = on ? active : inactive;
  image->color.a = on ? 1.0f : kInactiveAlpha;
}

void UIManager::OnHapticDown() {
  // The icon is drawn with the negated flag because the flag itself flips only on the next line.
  ShowToggle(hapticImageRef, !LevelData::isHapticOpen, hapticActive, hapticInactive);
  LevelData::isHapticOpen = !LevelData::isHapticOpen;
}

void UIManager::OnSoundDown() {
  ShowToggle(soundImageRef, !LevelData::isSoundOpen, soundActive, soundInactive);
  LevelData::isSoundOpen = !LevelData::isSoundOpen;
  // Must follow the flip, since ApplySound reads the flag to set the mute.
  ApplySound();
  // The settings file says so too, so the next start is quiet from its first frame.
  Settings::Set("audio.mute", !LevelData::isSoundOpen);
  Settings::Save();
}

bool UIManager::AnalyticsEnabled() { return Settings::GetBool("analytics.enabled", true); }

// An unset switch counts as on, so the first press of a player who has no stored choice writes
// false.
void UIManager::OnAnalyticsDown() {
  const bool enabled = !AnalyticsEnabled();
  Settings::Set("analytics.enabled", enabled);
  Settings::Save();
  ShowToggle(analyticsImageRef, enabled, analyticsActive, analyticsInactive);
}

void UIManager::OnPaletteDown() {
  ColourPalette::Choose(ColourPalette::Next(ColourPalette::Current()));
  ShowPalette();
  // The road map is redrawn because its markers keep the colours they were given; without markers
  // there is nothing to recolour, and the redraw would index empty lists.
  if (!uI_LevelImages.empty()) UpdateUICurrentLevelInfo();
}

void UIManager::OnMotionDown() {
  MotionComfort::SetReduced(!MotionComfort::Reduced());
  ShowToggle(motionImageRef, MotionComfort::Reduced(), analyticsActive, analyticsInactive);
}

void UIManager::ShowPalette() {
  const ColourPalette::Kind kind = ColourPalette::Current();
  if (paletteImageRef) paletteImageRef->color = ColourPalette::Swatch(kind);
  if (paletteLabel) paletteLabel->text = ColourPalette::Label(kind);
}

void UIManager::OnShowInventoryDown() {
  if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Wait;
  SetUnEssantialUIElems(false);
  SetActive(skinManager_UI2D, true);
  SetActive(skinManager_UI3D, true);
  // Called once the canvas and the stage are active, so the wardrobe opens on objects that are
  // already shown.
  if (SkinManager* wardrobe = SkinManager::Instance()) wardrobe->OnUIOpenDown();
}

// Mute and volumes are set separately, so switching the sound on again brings back the stored
// volumes. Without a running engine or an audio system it does nothing.
void UIManager::ApplySound() {
  if (!Engine::HasCurrent()) return;
  if (AudioSystem* audio = Engine::Current().FindSystem<AudioSystem>()) {
    audio->SetMuted(!LevelData::isSoundOpen);
    audio->SetMusicVolume(MusicVolume());
    audio->SetEffectsVolume(EffectsVolume());
  }
}

float UIManager::MusicVolume() { return Settings::GetFloat("audio.music", 1.0f, 0.0f, 1.0f); }

float UIManager::EffectsVolume() { return Settings::GetFloat("audio.effects", 1.0f, 0.0f, 1.0f); }

// A stored 0.8 goes to 0.5, then to 0, then to 1; a stored 0.3 goes straight to 0. The new value
// is set first because ApplySound and ShowVolumes both read it back from the settings.
void UIManager::OnVolumeDown(bool music) {
  const float now = music ? MusicVolume() : EffectsVolume();
  // Full, half, off and round again; a volume set by hand between the steps goes to the next below.
  const float next = now > 0.5f ? 0.5f : now > 0.0f ? 0.0f : 1.0f;
  Settings::Set(music ? "audio.music" : "audio.effects", next);
  Settings::Save();
  ApplySound();
  ShowVolumes();
}

void UIManager::ShowVolumes() {
  auto show = [this](Image* icon, Text* label, const char* what, float volume) {
    if (icon) icon->sprite = volume > 0.0f ? soundActive : soundInactive;
    // Rounded to the nearest percent, so a product that falls a hair short in float does not show
    // one less: 0.5 reads "MUSIC 50%".
    if (label) label->text = std::string(what) + " " + std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
  };
  show(musicImageRef, musicLabel, "MUSIC", MusicVolume());
  show(effectsImageRef, effectsLabel, "EFFECTS", EffectsVolume());
}

void UIManager::SetSuccessPanel(bool active) { SetActive(successPanel, active); }

void UIManager::SetFailPanel(bool active) { SetActive(failPanel, active); }

// Both parameters are taken by value, so the coroutine keeps its own copy of the action through
// the wait.
Routine UIManager::RunAfter(float seconds, std::function<void()> action) {
  co_await Seconds{seconds};
  if (action) action();
}

// The target is used again after each frame's wait, so it must outlive the animation. With an
// animTime of 0 the share is 1 at once, which avoids a division by zero.
Routine UIManager::ScaleTo(Transform* target, Vector3 finalScale, float animTime, std::function<void()> onComplete) {
  float t = 0.0f;
  const Vector3 start = target->localScale();
  while (t <= animTime) {
    const float share = animTime > 0.0f ? Mathf::Clamp01(t / animTime) : 1.0f;
    target->SetLocalScale(start + (finalScale - start) * share);
    t += Time::deltaTime;
    co_await NextFrame{};
  }
  // The last step inside the loop usually falls short: over 0.5 s with frames of 0.2 s the shares
  // are 0, 0.4 and 0.8, then t is 0.6 and the loop ends. This line sets the exact end.
  target->SetLocalScale(finalScale);
  if (onComplete) onComplete();
}

// ScaleTo starts from the scale it finds, so callers set the target to zero scale beforehand. The
// target is held by a Ref and tested again after the delay, as it may have gone by then.
void UIManager::PopIn(GameObject* target, float delay, float animTime) {
  if (!target) return;
  const Ref<GameObject> object(target);
  StartRoutine(RunAfter(delay, [this, object, animTime] {
    if (object) StartRoutine(ScaleTo(object->transform(), Vector3::one(), animTime));
  }));
}

void UIManager::SetSuccess() {
  // The level's share of the skin bar (never past full) is the player's with the win: the
  // game commits it with the level passed, before the panel shows.
  const float before = LevelData::fillBarAmount;
  // With a share of 0.25, a bar at 0.5 goes to 0.75, and one at 0.9 stops at 1.0.
  LevelData::fillBarAmount = std::min(before + levelFillAmount, 1.0f);
  // The old amount is captured by value: the record already holds the new one when the panel
  // appears, and the bar has to start from the old.
  StartRoutine(RunAfter(kPanelDelaySeconds, [this, before] { ShowSuccessPanel(before, true); }));
}

void UIManager::ShowSuccessPanel(float before, bool justWon) {
  // Scaled to nothing before the panel turns active, so the widgets do not appear at full size
  // ahead of their pop.
  for (GameObject* go : {successText, moneyButton_Ad, moneyButton}) {
    if (go) go->transform()->SetLocalScale(Vector3::zero());
  }
  SetSuccessPanel(true);
  AudioSystem::CueMenuMusic();
  OpenFillBar(before);
  if (justWon) {
    AudioSystem::Cue("sting_win");
    // A copy: a listener may add listeners.
    std::vector<std::function<void()>> shown = onSuccessPanelShown;
    for (auto& listener : shown) {
      if (listener) listener();
    }
  }
  PopIn(successText, 0.5f, 0.5f);
  PopIn(moneyButton_Ad, 0.5f, 0.5f);
  // The plain claim arrives 1.5 s after the video claim, which is 4 s after the win counting the
  // panel's own delay of 2 s.
  PopIn(moneyButton, 2.0f, 0.5f);
  // Three keys held, or a room a killed game left open.
  if (collectedKeyCount > kKeysBeforeChestRoom || LevelData::chestRoom) {
    // The keys are spent by entering the room; a count left at 3 would open it again with the next
    // success panel.
    collectedKeyCount = 0;
    OpenChestUI();
  }
}

// The order matters. An unpaid claim comes first because ShowSuccessPanel itself opens a chest
// room that is still open, whereas the room alone shows no claim. The caller learns from the
// result whether a step is on screen.
bool UIManager::ResumeInterrupted() {
  if (LevelData::pendingClaim) {
    Log::Info("Offered again: the claim of the level won before the game was stopped.");
    SetUnEssantialUIElems(false);
    // The level's share was added when it was won, so the stored amount serves as the start too:
    // the bar stands still, and the win's sting and listeners are left out.
    ShowSuccessPanel(LevelData::fillBarAmount, false);
    return true;
  }
  if (LevelData::chestRoom) {
    Log::Info("Offered again: the chest room left open when the game was stopped.");
    OpenChestUI();
    if (KeyManager::Instance) {
      const Ref<UIManager> self(this);
      // No success panel under the room: leaving it goes back to the level's start.
      KeyManager::Instance->OnCompleteEvent = [self](ThemeResponse) {
        if (!self) return;
        self->SetUnEssantialUIElems(true);
        if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Play;
      };
    }
    return true;
  }
  if (LevelData::skinReveal >= 0) {
    Log::Info("Offered again: the skin reveal left open when the game was stopped.");
    // The claim before this reveal was already paid, so its buttons stay locked until
    // CloseSkinReveal frees them.
    moneyCollected = true;
    fillbarSkinIndex = LevelData::skinReveal;
    SetUnEssantialUIElems(false);
    ShowUnlockableSkin(fillbarSkinIndex);
    return true;
  }
  return false;
}

void UIManager::SetFailed() {
  StartRoutine(RunAfter(kPanelDelaySeconds, [this] {
    for (GameObject* go : {skipButton, retryButton, emojiParent}) {
      if (go) go->transform()->SetLocalScale(Vector3::zero());
    }
    SetFailPanel(true);
    AudioSystem::Cue("sting_fail");
    AudioSystem::CueMenuMusic();
    PopIn(skipButton, 0.5f, 0.5f);
    PopIn(emojiParent, 0.25f, 0.25f);
    // Retry comes 2.5 s after skip, and 5 s after the run ended with the panel's delay counted.
    PopIn(retryButton, 3.0f, 0.5f);
  }));
}

void UIManager::OpenChestUI() {
  if (GameManager* gm = GameManager::Instance()) gm->gameStates = GameStates::Wait;
  if (KeyManager::Instance) KeyManager::Instance->ShowKeyPanel(LevelData::skinStates, nullptr);
  SetUnEssantialUIElems(false);
  SetActive(keyManager_UI3D, true);
}

void UIManager::PayFlyingCoins(GameObject* button, int coins) {
  // The claim is paid: its coins and the end of the claim owed are one commit.
  LevelData::pendingClaim = false;
  UIGoldManager* gold = UIGoldManager::Instance();
  if (gold && button && moneyText) {
    gold->Init(button->transform()->position(), moneyText->transform()->position(), kCoinSpread, static_cast<float>(coins), nullptr, "the claim");
  } else {
    // Without the animation the coins are still the player's.
    LevelData::CreditCoins(coins, "the claim");
    RefreshGoldCount();
  }
  // The wait leaves time for the flight: by the gold manager's timing, the last of 20 pieces lands
  // at 1.3 + 0.05 * 19 = 2.25 s. moneyCollected stays set throughout, so no second claim can
  // start.
  StartRoutine(RunAfter(kClaimSeconds, [this] { FinishClaim(); }));
}

// A full bar ends in the reveal, so the claim stays locked and the next level waits for the
// player's answer there.
bool UIManager::FinishClaim() {
  if (LevelData::fillBarAmount >= 1.0f) {
    // The success panel stays until the reveal replaces it.
    RestartFillBar([this] { OpenSkinReveal(); });
    return false;
  }
  LeaveSuccessPanel();
  return true;
}

void UIManager::LeaveSuccessPanel() {
  SetSuccessPanel(false);
  if (LevelManager* levels = LevelManager::Instance()) levels->LevelSuccess();
  moneyCollected = false;
}

void UIManager::MoneyButtonPressed(bool isAd) {
  if (moneyCollected) return;
  // Set before either path begins: the plain claim takes 3.5 s and the video one as long as its
  // video, and a press in between must not pay twice.
  moneyCollected = true;
  if (!isAd) {
    PayFlyingCoins(moneyButton, kPlainClaimCoins);
    return;
  }
  AdManager* ads = AdManager::instance;
  if (ads && (ads->IsRewardedReady() || ads->isTest)) {
    const Ref<UIManager> self(this);
    // Type and callback are in place before the video is asked for, because
    // OnVideoClosedWithoutReward reads the type to tell whose video closed.
    Reward::type = AdType::SuccessClaimX;
    Reward::callback = [self] {
      if (self) self->OnVideoClaimWatched();
    };
    ads->ShowRewardedVideo();
    return;
  }
  // No video to show: the panel and both claims stay as they were, so the "TRY AGAIN" can be
  // taken at its word.
  moneyCollected = false;
  if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::TryAgain);
}

void UIManager::OnVideoClaimWatched() { PayFlyingCoins(moneyButton_Ad, kVideoClaimCoins); }

void UIManager::OnVideoClosedWithoutReward() {
  // Only the video claim waits on its video with the claim held.
  if (Reward::type == AdType::SuccessClaimX) moneyCollected = false;
}

// leavingLevel is only read here and set once the video is watched, so a video closed early leaves
// both skip and retry usable.
void UIManager::SkipButtonPressed() {
  if (leavingLevel) return;
  AdManager* ads = AdManager::instance;
  if (!ads || (!ads->IsRewardedReady() && !ads->isTest)) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::TryAgain);
    return;
  }
  const Ref<UIManager> self(this);
  Reward::type = AdType::SkipLevel;
  Reward::callback = [self] {
    if (self) self->OnSkipWatched();
  };
  ads->ShowRewardedVideo();
}

void UIManager::OnSkipWatched() {
  // Tested again because the level may have been left by a retry between the press and this
  // callback.
  if (leavingLevel) return;
  leavingLevel = true;
  LevelData::PassLevel();
  // The passed level is committed before the next one is asked for, so a stop during loading does
  // not lose the skip.
  GameManager::SaveProgress("a skipped level");
  if (LevelManager* levels = LevelManager::Instance()) levels->LevelSuccess();
}

void UIManager::RetryButtonPressed() {
  if (leavingLevel) return;
  leavingLevel = true;
  if (LevelManager* levels = LevelManager::Instance()) levels->LevelFail();
}

// The percent is cut, not rounded, so 0.999 still reads "%99 OPEN" and 100 is kept for a full bar.
// The slack is in percent points, far too small to lift any other value.
std::string UIManager::FillCaption(float fill) {
  // A sum of shares such as 0.1 + 0.2 lands a hair under its percent in float.
  constexpr float kRoundingSlack = 1e-4f;
  return "%" + std::to_string(static_cast<int>(fill * 100.0f + kRoundingSlack)) + " OPEN";
}

// Sets the image to the old amount first, since FillBar takes its start from the image. The fill
// begins only when the pop has ended, so without a holder the bar stays at the old amount.
void UIManager::OpenFillBar(float before) {
  if (fillBarHolder) fillBarHolder->SetLocalScale(Vector3::zero());
  if (frontImage) frontImage->fillAmount = before;
  if (amountText) amountText->text = FillCaption(before);
  if (fillBarHolder) StartRoutine(ScaleTo(fillBarHolder, Vector3::one(), kFillBarPopSeconds, [this] { RestartFillBar(nullptr); }));
}

// A fill that is stopped does not reach its end, so its action is dropped; the new one carries on
// from where the bar stands.
void UIManager::RestartFillBar(std::function<void()> action) {
  if (barFillRoutine) StopRoutine(barFillRoutine);
  barFillRoutine = StartRoutine(FillBar(std::move(action)));
}

// Start and goal are read once, at the beginning. The animTime here is the member and must be
// above 0, as it divides without a test. When the bar is already at its goal the routine still
// takes its full time, silently, before running the action.
Routine UIManager::FillBar(std::function<void()> action) {
  float t = 0.0f;
  const float from = frontImage ? frontImage->fillAmount : LevelData::fillBarAmount;
  const float to = LevelData::fillBarAmount;
  if (to > from) AudioSystem::Cue("fill");
  while (t <= animTime) {
    const float fill = from + (to - from) * Mathf::Clamp01(t / animTime);
    if (frontImage) frontImage->fillAmount = fill;
    if (amountText) amountText->text = FillCaption(fill);
    t += Time::deltaTime;
    co_await NextFrame{};
  }
  if (frontImage) frontImage->fillAmount = to;
  if (amountText) amountText->text = FillCaption(to);
  if (action) action();
}

void UIManager::OpenSkinReveal() {
  SkinManager* wardrobe = SkinManager::Instance();
  fillbarSkinIndex = wardrobe ? wardrobe->SelectRandomLockedSkin() : -1;
  if (fillbarSkinIndex < 0) {
    // Every runner skin is already the player's: the full bar waits, and the claim ends as any other.
    LeaveSuccessPanel();
    return;
  }
  SetUnEssantialUIElems(false);
  ShowUnlockableSkin(fillbarSkinIndex);
  // The bar is empty from here on, and the skin stays offered until it is answered: one commit.
  LevelData::fillBarAmount = 0.0f;
  LevelData::skinReveal = fillbarSkinIndex;
  // Saved with the index in skinReveal, which is what ResumeInterrupted looks for to offer the
  // same skin again.
  GameManager::SaveProgress("the skin reveal");
}

void UIManager::ShowUnlockableSkin(int skinIndex) {
  if (SkinManager* wardrobe = SkinManager::Instance()) SetActive(wardrobe->mainScreenCam, true);
  FrameStageForReveal(true);
  // The previews stand on the wardrobe's stage, which is hidden while the wardrobe is closed.
  SetActive(skinManager_UI3D, true);
  SetSuccessPanel(false);
  SetActive(SkinCanvas, true);
  SetActive(fromFillBarObj, true);
  for (GameObject* preview : SkinsArr) SetActive(preview, false);
  // One preview shows at a time, so all are hidden first. An index outside SkinsArr throws here.
  SetActive(SkinsArr.at(static_cast<size_t>(skinIndex)), true);
  AudioSystem::Cue("reveal");
}

// The band above marks which framing is in use. The wardrobe's bands are stored only when the
// reveal's are not yet set, so a repeated call with true cannot overwrite them with the reveal's
// own, and a false without a reveal changes nothing.
void UIManager::FrameStageForReveal(bool reveal) {
  SkinManager* wardrobe = SkinManager::Instance();
  StageFraming* framing = wardrobe && wardrobe->mainScreenCam ? wardrobe->mainScreenCam->GetComponent<StageFraming>() : nullptr;
  if (!framing || !revealBandAbove || !revealBandBelow) return;
  if (reveal && framing->above != revealBandAbove) {
    // The wardrobe's own widgets are not laid out while its canvas is hidden.
    wardrobeBandAbove_ = framing->above;
    wardrobeBandBelow_ = framing->below;
    framing->above = revealBandAbove;
    framing->below = revealBandBelow;
  } else if (!reveal && framing->above == revealBandAbove) {
    framing->above = wardrobeBandAbove_;
    framing->below = wardrobeBandBelow_;
  }
}

// In test mode the skin is kept without a video. Otherwise the reveal stays open while the video
// runs, and CloseSkinReveal settles which answer came first.
void UIManager::OnKeepItAdButtonDown() {
  AdManager* ads = AdManager::instance;
  if (ads && ads->isTest) {
    CloseSkinReveal(true);
    return;
  }
  if (!ads || !ads->IsRewardedReady()) {
    if (InGameNotificationManager::instance) InGameNotificationManager::instance->SendANoti(NotiMessages::TryAgain);
    return;
  }
  const Ref<UIManager> self(this);
  Reward::type = AdType::FillBarKeep;
  Reward::callback = [self] {
    if (self) self->CloseSkinReveal(true);
  };
  ads->ShowRewardedVideo();
}

// Giving the skin up needs no video and closes the reveal at once.
void UIManager::OnLoseItAdButtonDown() { CloseSkinReveal(false); }

void UIManager::CloseSkinReveal(bool keep) {
  // A second answer (a late video after a lose) finds the reveal already closed.
  if (fromFillBarObj && !fromFillBarObj->activeSelf()) return;
  SkinManager* wardrobe = SkinManager::Instance();
  if (wardrobe) SetActive(wardrobe->mainScreenCam, false);
  FrameStageForReveal(false);
  SetActive(skinManager_UI3D, false);
  // One commit holds the answer and the kept skin.
  LevelData::fillBarAmount = 0.0f;
  LevelData::skinReveal = -1;
  // Uses the index set by OpenSkinReveal or restored by ResumeInterrupted, and comes before the
  // save so that the kept skin is part of it.
  if (keep && wardrobe) wardrobe->ApplyKeySkin(SkinManager::kSkinPage, fillbarSkinIndex);
  GameManager::SaveProgress(keep ? "the skin kept" : "the skin given up");
  SetSuccessPanel(false);
  SetActive(SkinCanvas, false);
  moneyCollected = false;
  // Hiding this panel is what makes a later answer return early at the top.
  SetActive(fromFillBarObj, false);
  // Last, when the answer is saved and the claim is free for the next level.
  if (LevelManager* levels = LevelManager::Instance()) levels->LevelSuccess();
}
