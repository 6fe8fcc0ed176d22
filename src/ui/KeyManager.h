#pragma once
// The chest room: nine closed chests and three keys, each key opening one chest of the player's
// choice. The prizes are drawn when the room opens and paid in the order of opening, whichever
// chest is pressed: coins, rising towards the last, and one locked runner skin at the seventh,
// eighth or ninth opening when a skin is still locked, shown on the banner in advance. Out of
// keys, a rewarded video gives three more; a leave button follows 3 s later (wall clock), and
// the only one after the ninth chest. Coins and the skin are the player's, committed, as the
// chest opens; the room itself is kept in the progress record until it is left, so a room a
// killed game left open opens again as it was.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TavoCoroutine.h"
#include "persistence/ChestRoomRecord.h"
#include "platform/core/Behaviour.h"
#include "ui/ThemeResponse.h"
#include "ui/ThemeSet.h"

class Animator;
class Font;
class GameObject;
class Image;
class ParticleSystem;
class Text;
struct Sprite;

class KeyManager : public Behaviour {
 public:
  /// Chests in the room, and keys per round.
  static constexpr int kChests = 9;
  static constexpr int kKeys = 3;
  /// Openings that may hold the skin: the first of them, and how many [from 0].
  static constexpr int kFirstSkinOpening = 6;
  static constexpr int kSkinOpenings = 3;
  /// Coins of opening k: from kPrizeCoins[k].first up to, not including, .second.
  static constexpr std::array<std::pair<int, int>, kChests> kPrizeCoins{
      {{50, 70}, {10, 30}, {70, 100}, {100, 110}, {80, 100}, {120, 130}, {150, 200}, {200, 250}, {700, 900}}};
  /// Out of keys until the leave button shows [Units: s of wall-clock time].
  static constexpr float kNoThanksSeconds = 3.0f;
  /// Spread of a chest's flying coins around it [Units: canvas px, both axes].
  static constexpr float kCoinSpread = 100.0f;
  /// grid's mark of the opening that holds the skin.
  static constexpr int kSkinPrize = -1;

  static KeyManager* Instance;

  GameObject* KeyPanel3D = nullptr;
  GameObject* KeyPanel2D = nullptr;
  /// Plays "ChestParentAnim" as the room opens.
  Animator* KeyPanel = nullptr;
  /// Plays "BannerAnim" as the room opens.
  Animator* BannerAnimator = nullptr;
  /// Prize icons per wardrobe page.
  std::vector<ThemeSet> themeSets;
  /// The banner's best prize: coins, or the skin's icon.
  GameObject* BestPrizeMoneyParent = nullptr;
  Image* BestPrizeThemeParent = nullptr;
  /// Per chest [Limit: kChests each]: its coin display and amount, its opening effect, its
  /// skin display and the closed chest.
  std::vector<GameObject*> ChestMoneyParents;
  std::vector<Text*> ChestTexts;
  std::vector<ParticleSystem*> ChestAnims;
  std::vector<Image*> ChestThemeParents;
  std::vector<GameObject*> ChestIconParents;
  /// The HUD's key icons, reset from the progress record.
  std::vector<Image*> KeysIn2DUI;
  /// The room's three keys [Limit: kKeys].
  std::vector<Image*> KeysIn3DUI;
  const Sprite* KeyActiveIcon = nullptr;
  const Sprite* KeyDeactiveIcon = nullptr;
  GameObject* KeysIn3DUIParent = nullptr;
  /// Three more keys after a watched video.
  GameObject* GetButton = nullptr;
  /// Leave without more keys, offered a while after the keys run out.
  GameObject* NoThanksButton = nullptr;
  /// Leave once every chest is open.
  GameObject* RealNoThanksButton = nullptr;
  // Authoring only (SetVariables).
  Font* myFont = nullptr;
  const Sprite* KeyIcon = nullptr;
  const Sprite* ChestIcon = nullptr;
  const Sprite* VideoIcon = nullptr;
  const Sprite* MoneyIcon = nullptr;
  std::vector<Image*> KeyImgs;
  std::vector<Image*> ChestImgs;
  std::vector<Image*> VideoImgs;
  std::vector<Image*> MoneyImgs;

  /// Prize of the k-th opening: coins, or kSkinPrize.
  std::vector<int> grid;
  /// 1 for a chest already open, by chest.
  std::vector<int> gridforCheck;
  /// Chests opened so far.
  int sira = 0;
  /// The opening that holds the skin, or -1.
  int selectedGridIndex = -1;
  int selectedThemePageIndex = 0;
  int selectedThemeItemIndex = 0;
  /// Keys left [0..kKeys].
  int myKeyCount = 0;
  bool canClick = false;
  std::function<void(ThemeResponse)> OnCompleteEvent;
  /// The timed step that shows NoThanksButton.
  std::shared_ptr<TavoSDK::TavoCoroutine> cor;
  ThemeResponse themeResponse;

  ~KeyManager() override;
  /// Becomes the instance; a later duplicate removes itself.
  void Awake() override;
  void OnDestroy() override;

  /// At start-up: the key icons from the progress record.
  void Init();
  /// Opens the room; `data` holds one entry per runner skin, 0 for a locked one.
  void ShowKeyPanel(const std::vector<int>& data, std::function<void(ThemeResponse)> onComplete);
  /// A chest's button.
  void SelectChest(int index);
  void OnGetButtonClick();
  /// The leave buttons.
  void HideKeyPanel();
  void ResetKeys();
  void ResetChestPanel();
  /// Authoring: the font on every text of the room and the four icons on their image lists,
  /// each only when set.
  void SetVariables();

 private:
  void StopNoThanksTimer();
  /// A new room: its prizes drawn, three keys.
  void DrawRoom(const std::vector<int>& data);
  /// The room as the record keeps it, chests open with their prizes shown.
  void RestoreRoom(const ChestRoomRecord& room);
  /// The leave or get-keys buttons the room's keys and open chests call for.
  void ShowRoomButtons();
  /// Writes the room into the progress record, and commits it naming `step` (empty: the caller
  /// commits it with what goes with it).
  void KeepRoom(const std::string& step);
  /// The icon of the skin prize.
  const Sprite* PrizeIcon() const;
  /// By chest: 0 closed, else the opening that opened it, from 1.
  std::vector<int> openedAt_;
  /// The watched video's three keys.
  void RefillKeys();
  void PayCoins(int index, int coins);
  /// The wardrobe unlocks the skin won and commits it; it is not selected.
  void ApplySkinPrize();
};
