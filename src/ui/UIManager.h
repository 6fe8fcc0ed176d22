#pragma once
// The game's main UI manager, a scene singleton of the main scene: the HUD of a level (caption,
// road map, coins, keys, settings with the haptics and sound toggles, the wardrobe button, the
// tutorial hint), the fever rush bar's widgets, which the level's objects find through the
// singleton, the result panels with what their buttons pay and do, and the skin progress bar of
// the success panel with the skin reveal it opens when full. The widgets are built by the main
// scene's canvases and handed over in these fields.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class Animator;
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
class Texture2D;
class Transform;
struct Sprite;

class UIManager : public Singleton::Singleton<UIManager> {
 public:
  /// Road map stops per group of levels.
  static constexpr int kStopsPerGroup = 5;
  /// Building styles; a group of levels shows one, then the next group the next.
  static constexpr int kBuildingStyles = 6;
  static constexpr int kKeyIcons = 3;

  ~UIManager() override;

  Text* levelText = nullptr;
  /// Shared by the level's buildings: its "_MainTex" follows the road map group.
  std::shared_ptr<Material> buildingMaterial;
  /// One per building style [Limit: at least kBuildingStyles].
  std::vector<const Sprite*> uI_NextPartSprites;
  std::vector<std::shared_ptr<Texture2D>> buildingTextures;
  /// [0] shows the current group's style, [1] the next group's [Limit: at least 2].
  std::vector<Image*> uI_LevelColorShower;
  /// One marker and one number per road map stop [Limit: as many images as texts].
  std::vector<Image*> uI_LevelImages;
  std::vector<Text*> uI_LevelTexts;
  Color levelPastColor = Color::white();
  Color levelCurrentColor = Color::white();
  Color levelNotReachedColor = Color::white();
  /// The coin counter; also where flying coins land.
  Text* moneyText = nullptr;
  std::vector<Image*> keys;
  const Sprite* key_Active = nullptr;
  const Sprite* key_Inactive = nullptr;
  /// Lit key icons [0..3].
  int collectedKeyCount = 0;
  /// The settings panel, with the triggers "Open" and "Close"; its object is the settings group.
  Animator* animator_Settings = nullptr;
  const Sprite* hapticActive = nullptr;
  const Sprite* hapticInactive = nullptr;
  Image* hapticImageRef = nullptr;
  const Sprite* soundActive = nullptr;
  const Sprite* soundInactive = nullptr;
  Image* soundImageRef = nullptr;
  /// The analytics switch of the player's settings ("analytics.enabled"): on, off, and its icon.
  const Sprite* analyticsActive = nullptr;
  const Sprite* analyticsInactive = nullptr;
  Image* analyticsImageRef = nullptr;
  /// The colour palette's button: its swatch wears the palette's hazard red, its caption the name.
  Image* paletteImageRef = nullptr;
  Text* paletteLabel = nullptr;
  /// The reduced motion switch ("access.reducedMotion"): the analytics' tick and cross.
  Image* motionImageRef = nullptr;
  /// The music's and the effects' volume buttons ("audio.music", "audio.effects"), their
  /// captions saying how loud.
  Image* musicImageRef = nullptr;
  Text* musicLabel = nullptr;
  Image* effectsImageRef = nullptr;
  Text* effectsLabel = nullptr;
  bool isSettingsOpen = false;
  /// Length of one fill of the skin progress bar [Units: s of game time, > 0].
  float animTime = 1.0f;
  /// Share of the skin progress bar each won level adds [Range: 0..1].
  float levelFillAmount = 0.25f;
  /// The skin progress bar on the success panel; pops in when the panel opens.
  Transform* fillBarHolder = nullptr;
  /// The skin reveal's canvas, and its panel with the keep and lose buttons.
  GameObject* SkinCanvas = nullptr;
  GameObject* fromFillBarObj = nullptr;
  /// The wardrobe stage's preview of each runner skin, in the order of the wardrobe's skin page.
  std::vector<GameObject*> SkinsArr;
  /// The bar's fill [fillAmount 0..1] and its caption ("%40 OPEN").
  Image* frontImage = nullptr;
  Text* amountText = nullptr;
  /// The fill animation in progress; at most one runs.
  RoutineHandle barFillRoutine;
  /// The skin the reveal offers [-1: none].
  int fillbarSkinIndex = -1;
  /// The reveal's widgets the skin stands between in the wardrobe stage's picture.
  RectTransform* revealBandAbove = nullptr;
  RectTransform* revealBandBelow = nullptr;

  /// The fever rush bar's controller, with the states "Idle", "Action" and "Hide".
  Animator* feverBarParentAnimator = nullptr;
  /// The bar's fill [fillAmount 0..1].
  Image* image_feverRushbarFront = nullptr;
  /// The bar's icon.
  Image* image_feverRushbarIcon = nullptr;
  /// The icon once the bar has fired, and before.
  const Sprite* image_feverIconActive = nullptr;
  const Sprite* image_feverIconPassive = nullptr;

  /// The wardrobe button; its press never starts the run.
  GameObject* inventory = nullptr;
  GameObject* successPanel = nullptr;
  /// The success banner; pops in.
  GameObject* successText = nullptr;
  /// The video claim button; its flying coins start here.
  GameObject* moneyButton_Ad = nullptr;
  /// The plain claim button; its flying coins start here.
  GameObject* moneyButton = nullptr;
  GameObject* failPanel = nullptr;
  /// Skips the failed level after a watched video; pops in.
  GameObject* skipButton = nullptr;
  /// Replays the failed level; pops in.
  GameObject* retryButton = nullptr;
  /// The failure panel's decoration; pops in.
  GameObject* emojiParent = nullptr;
  /// The hint shown before the first tap.
  GameObject* tutorialPanel = nullptr;
  GameObject* roadMap = nullptr;
  /// A claim is in progress: further claim presses are ignored.
  bool moneyCollected = false;
  /// Editor-set: run when the success panel has appeared (the rating prompt asks there).
  std::vector<std::function<void()>> onSuccessPanelShown;
  /// The wardrobe's canvas and 3D stage, shown when the wardrobe opens.
  GameObject* skinManager_UI2D = nullptr;
  GameObject* skinManager_UI3D = nullptr;
  /// The chest room's stage, shown when the room opens.
  GameObject* keyManager_UI3D = nullptr;

  /// Coins of the plain and of the video claim.
  static constexpr int kPlainClaimCoins = 50;
  static constexpr int kVideoClaimCoins = 150;
  /// Spread of the flying coins around their button [Units: world units, both axes].
  static constexpr float kCoinSpread = 100.0f;
  /// From the start of the coin flight to the end of the claim [Units: s of game time].
  static constexpr float kClaimSeconds = 3.5f;
  /// From the end of a run to its result panel [Units: s of game time].
  static constexpr float kPanelDelaySeconds = 2.0f;
  /// The skin progress bar pops in over this long [Units: s of game time].
  static constexpr float kFillBarPopSeconds = 1.0f;
  /// Keys that open the chest room: more than this many.
  static constexpr int kKeysBeforeChestRoom = 2;

  /// First level number of the road map group of level u [u >= 1].
  static int GetCurrentHalveStartValue(int u);
  /// Stop of level u in its group [0..4].
  static int GetCurrentLevelPosition(int u);

  /// Fills the HUD from the progress record, once it is loaded.
  void Init();
  /// A new level is assembled: hint shown, road map redrawn, caption written.
  void LevelStarted();
  /// Road map stops, their colours, the shower images and the buildings' style.
  void UpdateUICurrentLevelInfo();
  void RefreshGoldCount();
  int SetCollectedKey() const { return collectedKeyCount; }
  /// Stores `count`, or 0 once three keys are lit, so the count never passes 3.
  void SetCollectedKey(int count);
  /// Lights the icon at collectedKeyCount.
  void OpenKey();
  /// Darkens the icon at collectedKeyCount.
  void CloseKey();
  void SetTutorialPanel(bool active);
  /// Shows or hides the settings, the wardrobe button, the hint and the road map together.
  void SetUnEssantialUIElems(bool active);
  /// True when the primary pointer is over a UI widget.
  static bool UIEventCheck();

  // Button handlers.
  void OnSettingsDown();
  void OnHapticDown();
  void OnSoundDown();
  /// Opens the wardrobe over the HUD, in game state Wait.
  void OnShowInventoryDown();
  /// Flips the analytics switch of the player's settings and writes it.
  void OnAnalyticsDown();
  /// Moves to the next colour palette, recolours the course and the road map, and writes it.
  void OnPaletteDown();
  /// Turns the music's (else the effects') volume down a step, from off back to full, applies it
  /// and writes it.
  void OnVolumeDown(bool music);
  /// The music's and the effects' volume as the settings hold them [Range: 0..1].
  static float MusicVolume();
  static float EffectsVolume();
  /// Flips reduced motion and writes it.
  void OnMotionDown();
  /// The volume buttons' icons and captions as the settings hold the volumes.
  void ShowVolumes();
  /// The palette button as the settings hold the palette.
  void ShowPalette();
  /// The analytics switch as the player's settings hold it; on unless turned off.
  static bool AnalyticsEnabled();

  /// A won level: the success panel pops in after its delay.
  void SetSuccess();
  /// When the first level is ready: the step a killed game left open is offered again (the
  /// success panel of an unpaid claim, with a room open over it; an open room; an open skin
  /// reveal). True when something was.
  bool ResumeInterrupted();
  /// A lost level: the failure panel pops in after its delay.
  void SetFailed();
  /// The claim buttons: the plain one pays at once, the video one after a watched video.
  void MoneyButtonPressed(bool isAd);
  /// Counts the failed level as passed after a watched video.
  void SkipButtonPressed();
  /// Loads the failed level again.
  void RetryButtonPressed();
  void SetSuccessPanel(bool active);
  void SetFailPanel(bool active);
  /// Opens the chest room over the success panel.
  void OpenChestUI();
  /// Waits `seconds` of game time, then runs `action` (none: nothing).
  Routine RunAfter(float seconds, std::function<void()> action);
  /// Scales `target` linearly from its scale to `finalScale` over `animTime` seconds of game
  /// time, then runs `onComplete` (none: nothing). The first frame shows the start scale.
  Routine ScaleTo(Transform* target, Vector3 finalScale, float animTime, std::function<void()> onComplete = nullptr);

  /// The success panel opens: the bar pops in at `before`, the amount before this level's
  /// share was added, and fills to the stored amount.
  void OpenFillBar(float before);
  /// Animates the bar's fill from where it is to the stored amount over animTime, then runs
  /// `action` (none: nothing). Start it through RestartFillBar, so only one runs.
  Routine FillBar(std::function<void()> action);
  /// The reveal shows skin `skinIndex` on the wardrobe stage in place of the success panel.
  void ShowUnlockableSkin(int skinIndex);
  /// The reveal's buttons: keep the skin after a watched video, or give it up. Either way the
  /// next level loads.
  void OnKeepItAdButtonDown();
  void OnLoseItAdButtonDown();
  /// The bar's caption for a fill: "%" and the whole percent, then " OPEN".
  static std::string FillCaption(float fill);

 private:
  /// Pops `target` in from nothing after `delay`, over `animTime` [Units: s].
  void PopIn(GameObject* target, float delay, float animTime);
  /// Coins fly from `button` to the coin counter; the credit is committed as they start.
  void PayFlyingCoins(GameObject* button, int coins);
  /// After a claim's coins: the next level, or with a full bar its last fill and the reveal.
  /// True when the next level is on its way.
  bool FinishClaim();
  /// The success panel hides and the next level loads; the claim is free again.
  void LeaveSuccessPanel();
  /// Stops the fill in progress, if any, and starts one that ends with `action`.
  void RestartFillBar(std::function<void()> action);
  /// The success panel pops in with the bar at `before`; the chest room opens over it when
  /// three keys are held or a room is open. `justWon`: its listeners (the rating prompt) run.
  void ShowSuccessPanel(float before, bool justWon);
  /// The end of the last fill of a full bar: a random locked skin is offered, or with none left
  /// the next level loads as after any claim.
  void OpenSkinReveal();
  /// Closes the reveal, keeping the skin or not, and loads the next level.
  void CloseSkinReveal(bool keep);
  /// The stage camera frames the skin between the reveal's widgets while it is open, and
  /// between the wardrobe's again after.
  void FrameStageForReveal(bool reveal);
  /// The wardrobe's own band, kept while the reveal's is in use.
  RectTransform* wardrobeBandAbove_ = nullptr;
  RectTransform* wardrobeBandBelow_ = nullptr;
  /// A watched video of the video claim pays its coins.
  void OnVideoClaimWatched();
  /// The skip continuation: the failed level counts as passed and the next one loads.
  void OnSkipWatched();
  /// A video that closed without paying leaves the claim free again.
  void OnVideoClosedWithoutReward();
  /// True while the result of this level has been acted on and its next level is loading,
  /// so a second press of skip or retry cannot load twice.
  bool leavingLevel = false;

  void WriteLevelCaption();
  /// Lit or dimmed toggle icon.
  static void ShowToggle(Image* image, bool on, const Sprite* active, const Sprite* inactive);
  /// The game's audio follows the sound flag.
  static void ApplySound();
};
