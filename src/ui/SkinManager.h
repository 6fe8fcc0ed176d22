#pragma once
// The wardrobe, a scene singleton of the main scene: two pages (runner skins, platform themes)
// chosen by tabs, the selection, buying a random locked item with a short search over the locked
// ones, the video claim of coins, and the unlocks handed in by the skin reveal and the chest
// room. It also puts the selected theme's texture on the platform materials and shows the
// selected skin's preview model. Every unlock and selection is committed to the store at once.
#include <array>
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "framework/TavoCoroutine.h"
#include "platform/core/Math.h"
#include "ui/NotiMessages.h"
#include "ui/Skins.h"

class GameObject;
class Material;
class MeshRenderer;
class Text;
class Texture2D;
class UIGoldManager;

class SkinManager : public Singleton::Singleton<SkinManager> {
 public:
  /// Page of the runner skins and page of the platform themes.
  static constexpr int kSkinPage = 0;
  static constexpr int kThemePage = 1;
  /// Coins the video claim pays.
  static constexpr int kVideoClaimCoins = 600;
  /// Spread of the claim's flying coins around their start [Units: world units, both axes].
  static constexpr float kClaimCoinSpread = 100.0f;
  /// Each locked item is lit this long during the search [Units: s of wall-clock time].
  static constexpr float kSearchStepSeconds = 0.2f;
  /// Scale of a tab that is not the current page, and the current tab's pop to full size.
  static constexpr float kPassiveTabScale = 0.8f;
  static constexpr float kTabPopSeconds = 0.5f;

  ~SkinManager() override;

  /// The wardrobe's 2D panel and 3D stage; hidden on close.
  GameObject* SkinPanel = nullptr;
  GameObject* SkinPanel3D = nullptr;
  /// The frame drawn around the selected item.
  GameObject* SelectedBorder = nullptr;
  /// Flying coins of the video claim.
  UIGoldManager* sender = nullptr;
  std::array<Skins, 2> SkinIcons;
  /// One per page; each carries an Image.
  std::vector<GameObject*> TabButtons;
  /// The claim button's amount; its coins fly from here.
  Text* VideoClaimText = nullptr;
  /// Unlock and claim on a selectable page, the information panel otherwise.
  GameObject* UnlockButton = nullptr;
  GameObject* ClaimButton = nullptr;
  GameObject* InfoPanel = nullptr;
  Color TabActiveColor = Color::white();
  Color TabPassiveColor = Color::white();
  /// Icon colour of a locked item.
  Color ItemPassiveColor = Color::white();
  /// Item background while the search lights it, and otherwise.
  Color ItemBackSearchColor = Color::white();
  Color ItemBackNormalColor = Color::white();
  /// Platform materials that take the theme texture ("_MainTex"); shared by every tile.
  std::shared_ptr<Material> platformMat;
  std::shared_ptr<Material> platformMaskMat;
  /// One per theme [Limit: as many as page 1 has items].
  std::vector<std::shared_ptr<Texture2D>> themeTextureArr;
  /// Preview models, one per runner skin [Limit: as many as page 0 has items].
  std::vector<GameObject*> themeSkinArr;
  /// A platform renderer whose shared material takes the theme texture.
  MeshRenderer* themePlatformRend = nullptr;
  /// The camera of the wardrobe's stage and of the skin reveal.
  GameObject* mainScreenCam = nullptr;
  GameObject* skinCanvas = nullptr;
  /// Current page [0..1].
  int selectedTabIndex = 0;
  /// The search animation is running: tabs, items and buys answer "NOT READY!".
  bool isSearcing = false;
  /// Position of the search in its list.
  int searchIndex = 0;
  /// The pending search step.
  std::shared_ptr<TavoSDK::TavoCoroutine> cor;

  /// Start-up: first page, canvas hidden, pages bound to the progress record, theme and skin
  /// applied.
  void Init();
  /// Opens the wardrobe; the UI manager has shown its panels and set the game state to Wait.
  void OnUIOpenDown();
  // Button handlers.
  void OnHideClick();
  void OnTabClick(int index);
  void OnClickItem(int index);
  void OnUnlockClick();
  void OnClaimClick();

  /// Redraws the tabs (unless fromUnlock) and the current page's items and buttons.
  void SelectTab(bool fromUnlock);
  /// Binds the pages to the progress record's states and selections.
  void GetSkinStates();
  /// The selected theme's texture on the platform materials, the selected skin's preview model.
  void SetThemeNSkin();
  /// Unlocks an item of a page without selecting it; the caller commits it with the step that
  /// granted it.
  void ApplyKeySkin(int page, int item);
  /// A random locked runner skin, or -1 when none is locked.
  int SelectRandomLockedSkin();
  /// One step of the search over the shuffled locked items `list`; the last one wins.
  void PlaySearchAnimation(std::vector<int> list);

 private:
  /// The winner of a search, unlocked, selected and committed with the coins paid: applied.
  void FinishSearch(int winner);
  /// Stores page P's selection in the progress record and dresses the runner or the course.
  void ApplySelection(int page);
  void PlaceBorder(int item);
  void ShowTabs();
  static void Toast(NotiMessages message);
};
