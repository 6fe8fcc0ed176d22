// The chest room as the main scene builds it, driven through its buttons' operations: what each
// opening pays whichever chest is pressed, where the skin can be, when the leave buttons show,
// and the stored key count.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TempStore.h"
#include "content/ChestRoomCanvas.h"
#include "content/HudCanvas.h"
#include "content/ResultCanvas.h"
#include "content/ToastCanvas.h"
#include "content/WardrobeCanvas.h"
#include "persistence/LevelData.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "ui/InGameNotificationManager.h"
#include "ui/KeyManager.h"
#include "ui/SingleNotification.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Runs the room on a hand-moved clock and hand-run frames, so nothing here waits in real time.
// SetUp goes from the store to the saved data to the canvases, as the wardrobe needs the HUD and
// the room needs both.
class KeyManagerTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    Delay::UseClock(&clock);
    LevelData::InitDatas();
    ui = HudCanvas::Build();
    ResultCanvas::Build(*ui);
    InGameNotificationManager::notificationIndex = 0;
    ToastCanvas::Build();
    SkinManager* wardrobe = WardrobeCanvas::Build(*ui, nullptr);
    room = ChestRoomCanvas::Build(*ui, *wardrobe);
    // Videos always complete, as the test switch has them.
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    ads->isTest = true;
    // A second of game time: the toasts count their canvas.
    for (int i = 0; i < 70; ++i) engine.RunFrame(kFrame);
    wardrobe->Init();
  }
  // The Delay clock points at a member of this fixture, so it is taken away before the fixture is
  // destroyed.
  void TearDown() override {
    Delay::UseClock(nullptr);
    TempStore::TearDown();
  }
  // Moves the delay clock first and then runs a single frame, so whatever came due shows in that
  // frame. Wait(2.9) and then Wait(0.1) reach exactly 3.0 s of delay time in just two frames.
  void Wait(double seconds) {
    clock.Advance(seconds);
    engine.RunFrame(kFrame);
  }
  // Opens the room as the success of the third key's level does.
  void Open() {
    ui->OpenChestUI();
    engine.RunFrame(kFrame);
  }
  // Presses chest `index` and returns the coins it paid.
  int Press(int index) {
    const int before = LevelData::playerCoinCount;
    room->SelectChest(index);
    return LevelData::playerCoinCount - before;
  }
  static bool Shown(GameObject* go) { return go->activeInHierarchy(); }
  // Reads notificationIndex as the slot the next toast will take, so the last one is the slot
  // before it. The pool size is added before the modulo because index 0 would otherwise give -1;
  // it gives kPoolSize - 1 instead. A toast already put away reads as an empty string.
  static std::string LastToast() {
    const int last = (InGameNotificationManager::notificationIndex + InGameNotificationManager::kPoolSize - 1) % InGameNotificationManager::kPoolSize;
    GameObject* toast = InGameNotificationManager::instance->SingleNotis[static_cast<size_t>(last)];
    return toast->activeSelf() ? toast->GetComponent<SingleNotification>()->textim->text : "";
  }

  // Declared before the engine, so it is destroyed after it.
  ManualClock clock;
  Engine engine;
  UIManager* ui = nullptr;
  KeyManager* room = nullptr;
  AdManager* ads = nullptr;
};
}  // namespace

TEST_F(KeyManagerTest, TheFirstThreeOpeningsPayTheirRangesWhicheverChestsArePressed) {
  const std::vector<std::vector<int>> orders{{0, 1, 2}, {8, 4, 0}, {5, 3, 7}, {6, 2, 1}};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (const std::vector<int>& order : orders) {
      // Seeding again for each order makes the four orders start from the same random state; only
      // the chests pressed differ.
      Random::InitState(seed);
      Open();
      SCOPED_TRACE("seed " + std::to_string(seed) + ", first chest " + std::to_string(order[0]));
      for (size_t k = 0; k < order.size(); ++k) {
        const int paid = Press(order[k]);
        // The range is looked up by k, the number of the opening, not by the chest. Its lower end
        // can be paid and its upper end cannot.
        EXPECT_GE(paid, KeyManager::kPrizeCoins[k].first) << "opening " << k;
        EXPECT_LT(paid, KeyManager::kPrizeCoins[k].second) << "opening " << k;
        const size_t chest = static_cast<size_t>(order[k]);
        EXPECT_EQ(room->ChestTexts[chest]->text, std::to_string(paid));
        EXPECT_TRUE(Shown(room->ChestMoneyParents[chest]));
        EXPECT_FALSE(Shown(room->ChestIconParents[chest])) << "the closed chest gives way to the opening";
        EXPECT_TRUE(Shown(room->ChestAnims[chest]->gameObject()));
      }
      // Leaving ends the room. Without this the next Open would bring the same room back with its
      // three chests already open.
      room->HideKeyPanel();
    }
  }
  // The coins are committed as each chest opens.
  const int coins = LevelData::playerCoinCount;
  // The count was read before the relaunch, so after loading again it can only match if the coins
  // had reached the store.
  Relaunch();
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::playerCoinCount, coins);
}

TEST_F(KeyManagerTest, TheSkinIsWonOnlyAtTheSeventhToNinthOpeningAndOnlyWhileOneIsLocked) {
  std::set<int> skinOpenings;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Random::InitState(seed);
    // 1 is an owned skin and 0 a locked one, so only items 2 and 4 can be won. The list is set
    // again for each seed because a win turns its item to 1.
    LevelData::skinStates = {1, 1, 0, 1, 0, 1, 1, 1};
    Open();
    ASSERT_TRUE(Shown(room->BestPrizeThemeParent->gameObject()));
    const Sprite* icon = room->BestPrizeThemeParent->sprite;
    EXPECT_FALSE(Shown(room->BestPrizeMoneyParent));
    int wonAt = -1;
    for (int k = 0; k < KeyManager::kChests; ++k) {
      // A room starts with three keys, so the row is empty at k = 3 and k = 6. With the ads in
      // test mode the button refills it at once.
      if (room->myKeyCount == 0) room->OnGetButtonClick();
      // Steps of 4 through nine chests meet each chest exactly once, since 4 and 9 share no
      // factor. Seed 1 gives 1, 5, 0, 4, 8, 3, 7, 2, 6. A repeated chest would pay 0 and be
      // mistaken for the skin.
      const int chest = (k * 4 + static_cast<int>(seed)) % KeyManager::kChests;
      const int paid = Press(chest);
      if (paid == 0) {
        EXPECT_EQ(wonAt, -1) << "one skin per room";
        wonAt = k;
        EXPECT_TRUE(Shown(room->ChestThemeParents[static_cast<size_t>(chest)]->gameObject()));
        EXPECT_EQ(room->ChestThemeParents[static_cast<size_t>(chest)]->sprite, icon) << "the banner showed the skin won";
      } else {
        EXPECT_GE(paid, KeyManager::kPrizeCoins[static_cast<size_t>(k)].first);
        EXPECT_LT(paid, KeyManager::kPrizeCoins[static_cast<size_t>(k)].second);
      }
    }
    // Also catches a room that gave no skin, as wonAt is then still -1. It is an ASSERT because
    // the checks below index with the won item.
    ASSERT_GE(wonAt, KeyManager::kFirstSkinOpening) << "seed " << seed;
    skinOpenings.insert(wonAt);
    const int item = room->themeResponse.itemIndex;
    EXPECT_TRUE(room->themeResponse.isWonTheme);
    EXPECT_EQ(room->themeResponse.pageIndex, 0);
    EXPECT_TRUE(item == 2 || item == 4) << item;
    EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(item)], 1) << "the skin is the player's";
    EXPECT_EQ(icon, SkinManager::Instance()->SkinIcons[SkinManager::kSkinPage].sprites[static_cast<size_t>(item)]);
    room->HideKeyPanel();
  }
  // Openings count from 0, so these are the seventh, eighth and ninth. The seeds are fixed, so the
  // same openings come up in each run.
  EXPECT_EQ(skinOpenings, (std::set<int>{6, 7, 8}));

  // Every skin unlocked: coins at every opening, and the banner shows coins.
  LevelData::skinStates.assign(LevelData::kSkinCount, 1);
  Open();
  EXPECT_TRUE(Shown(room->BestPrizeMoneyParent));
  EXPECT_FALSE(Shown(room->BestPrizeThemeParent->gameObject()));
  for (int k = 0; k < KeyManager::kChests; ++k) {
    if (room->myKeyCount == 0) room->OnGetButtonClick();
    // Must be above 0, because a skin would show here as a payment of 0.
    EXPECT_GT(Press(k), 0) << "opening " << k;
  }
  EXPECT_FALSE(room->themeResponse.isWonTheme);
}

TEST_F(KeyManagerTest, OutOfKeysTheLeaveButtonFollowsAfterThreeSecondsUnlessAVideoGivesMoreKeys) {
  Open();
  for (int chest : {0, 1, 2}) Press(chest);
  EXPECT_TRUE(Shown(room->GetButton));
  EXPECT_FALSE(Shown(room->KeysIn3DUIParent));
  EXPECT_FALSE(Shown(room->NoThanksButton));
  // A press now opens nothing and says why.
  EXPECT_EQ(Press(3), 0);
  EXPECT_TRUE(Shown(room->ChestIconParents[3]));
  EXPECT_EQ(LastToast(), "NOT ENOUGH KEY!");
  Wait(2.9);
  EXPECT_FALSE(Shown(room->NoThanksButton));
  Wait(0.1);
  EXPECT_TRUE(Shown(room->NoThanksButton));

  // A video watched within the 3 s: three keys, and no leave button later.
  for (int chest : {3, 4, 5}) Press(chest);
  Wait(1.5);
  room->OnGetButtonClick();
  engine.RunFrame(kFrame);
  EXPECT_EQ(room->myKeyCount, 3);
  EXPECT_TRUE(Shown(room->KeysIn3DUIParent));
  EXPECT_FALSE(Shown(room->GetButton));
  for (Image* key : room->KeysIn3DUI) EXPECT_EQ(key->sprite, room->KeyActiveIcon);
  Wait(5.0);
  EXPECT_FALSE(Shown(room->NoThanksButton));
}

TEST_F(KeyManagerTest, AfterTheNinthOpeningOnlyTheRealLeaveButtonShows) {
  Open();
  for (int k = 0; k < KeyManager::kChests; ++k) {
    if (room->myKeyCount == 0) room->OnGetButtonClick();
    Press(k);
  }
  EXPECT_TRUE(Shown(room->RealNoThanksButton));
  EXPECT_FALSE(Shown(room->GetButton));
  EXPECT_FALSE(Shown(room->NoThanksButton));
  EXPECT_FALSE(Shown(room->KeysIn3DUIParent));
  // Nothing more to open, even after the 3 s of an empty key row.
  EXPECT_EQ(Press(0), 0);
  Wait(4.0);
  EXPECT_FALSE(Shown(room->NoThanksButton));

  room->HideKeyPanel();
  EXPECT_FALSE(Shown(ui->keyManager_UI3D));
  // The panels' parent is checked rather than the success panel itself, since no level was won in
  // this test.
  EXPECT_TRUE(Shown(ui->successPanel->transform()->parent()->gameObject())) << "the result panels are back";
}

TEST_F(KeyManagerTest, TheKeysGoIntoTheRoomWhichARestartOpensAgainAsItWasUntilItIsLeft) {
  LevelData::totalCollectedKeyCount = 3;
  // Puts the three keys in the store first, so the 0 read after the relaunch must come from
  // opening the room.
  ASSERT_TRUE(LevelData::Commit("three keys"));
  Random::InitState(7);
  Open();
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 0);
  for (Image* key : room->KeysIn2DUI) EXPECT_EQ(key->sprite, room->KeyDeactiveIcon) << "the HUD's keys are the room's now";
  // The two presses run in the order written, so chest 4 is the first opening and chest 2 the
  // second.
  const int first = Press(4), second = Press(2);
  const int coins = LevelData::playerCoinCount;

  // Killed in the room: every opening was committed with its prize, and the room with them.
  Relaunch();
  LevelData::InitDatas();
  EXPECT_EQ(LevelData::playerCoinCount, coins);
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 0);
  ASSERT_TRUE(LevelData::chestRoom) << "the room is still open";
  Open();
  EXPECT_EQ(room->ChestTexts[4]->text, std::to_string(first));
  EXPECT_EQ(room->ChestTexts[2]->text, std::to_string(second));
  EXPECT_FALSE(Shown(room->ChestIconParents[4]));
  EXPECT_TRUE(Shown(room->ChestIconParents[7]));
  // Three keys less the two openings made before the relaunch.
  EXPECT_EQ(room->myKeyCount, 1);
  // One key is left here, so the 0 comes from the chest being open and not from an empty row. The
  // press must not use up that key, as the next one still needs it.
  EXPECT_EQ(Press(4), 0) << "an open chest stays open";
  const int third = Press(7);
  EXPECT_GE(third, KeyManager::kPrizeCoins[2].first) << "the third opening, not a new room's first";
  EXPECT_LT(third, KeyManager::kPrizeCoins[2].second);
  EXPECT_TRUE(Shown(room->GetButton));

  room->HideKeyPanel();
  for (Image* key : room->KeysIn2DUI) EXPECT_EQ(key->sprite, room->KeyDeactiveIcon);
  Relaunch();
  LevelData::InitDatas();
  // Checked only after another relaunch, so leaving must have removed the room from the store and
  // not just from memory.
  EXPECT_FALSE(LevelData::chestRoom) << "a room left is not offered again";
  EXPECT_EQ(LevelData::totalCollectedKeyCount, 0);
}
