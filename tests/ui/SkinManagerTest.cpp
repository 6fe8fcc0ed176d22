// The wardrobe as the main scene builds it, over the real runner: buying a random locked item
// with its search, selecting, the unlocks other screens hand in, and what reaches the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempStore.h"
#include "content/HudCanvas.h"
#include "content/ToastCanvas.h"
#include "content/WardrobeCanvas.h"
#include "persistence/Base64.h"
#include "persistence/LevelData.h"
#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runner/RunnerRig.h"
#include "services/AdManager.h"
#include "ui/InGameNotificationManager.h"
#include "ui/SingleNotification.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
// Page numbers double as indexes into SkinIcons and TabButtons and are what OnTabClick takes.
constexpr int kSkins = SkinManager::kSkinPage;
constexpr int kThemes = SkinManager::kThemePage;

// Drives the real wardrobe by its click handlers and reads the outcome from three places: the
// static LevelData, the scene objects and the committed store. A test that changes LevelData's
// states calls GetSkinStates or Init before it presses anything, so that the wardrobe works from
// the same locks. Game time and wall time move only through Wait.
class SkinManagerTest : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    // Delay is handed the manual clock before anything is built, so the search steps and toasts
    // run on time the test controls.
    Delay::UseClock(&clock);
    LevelData::InitDatas();
    rig = std::make_unique<RunnerRig>();
    rig->gm->playerController = rig->runner;
    // The index is static and would carry over from the test before; every test starts at the
    // first slot of its newly built toasts.
    InGameNotificationManager::notificationIndex = 0;
    ui = HudCanvas::Build();
    ToastCanvas::Build();
    wardrobe = WardrobeCanvas::Build(*ui, nullptr);
    Wait(1.1);  // the toasts count their canvas
    wardrobe->Init();
    // Every test begins with the wardrobe already open. The skin tests press unlock without
    // choosing a tab first, so they rely on the skin page being the current one.
    ui->OnShowInventoryDown();
  }
  void TearDown() override {
    // The rig goes while the clock and the store still stand. Delay must then let go of the clock,
    // which is a member of this fixture and dies with it. The ui and wardrobe pointers are not
    // owned here.
    rig.reset();
    Delay::UseClock(nullptr);
    TempStore::TearDown();
  }
  /// Moves the wall clock and game time on by `seconds`, a frame at a time.
  void Wait(double seconds) {
    // Time is rounded up to whole frames. The small tolerance keeps the rounding error summed up
    // in t from adding one frame more when `seconds` is an exact number of frames.
    for (double t = 0.0; t < seconds - 1e-6; t += RunnerRig::kFrame) {
      // The clock moves before the frame runs, so the frame already sees the new time.
      clock.Advance(RunnerRig::kFrame);
      rig->Frames(1);
    }
  }
  /// Unlocks every item of the page but `locked`.
  static void LockOnly(int page, const std::vector<int>& locked) {
    // Writes only the static states: nothing is saved and the wardrobe is not told. Any page other
    // than kSkins counts as the theme page. Indexes must be 0 to 7, as they are not checked.
    std::vector<int>& states = page == kSkins ? LevelData::skinStates : LevelData::themeStates;
    states.assign(8, 1);
    for (int i : locked) states[static_cast<size_t>(i)] = 0;
  }
  std::string LastToast() const {
    // The index points at the slot the next toast will take, so the last one shown is the slot
    // before it, wrapping round the pool. With the index at 0 that is slot kPoolSize - 1; adding
    // kPoolSize first keeps the remainder from going negative. A toast that has already gone off
    // reads as empty text.
    const int last = (InGameNotificationManager::notificationIndex + InGameNotificationManager::kPoolSize - 1) % InGameNotificationManager::kPoolSize;
    GameObject* toast = InGameNotificationManager::instance->SingleNotis[static_cast<size_t>(last)];
    return toast->activeSelf() ? toast->GetComponent<SingleNotification>()->textim->text : "";
  }
  /// The int array committed under the key, as a process started now would read it.
  std::vector<int> CommittedArray(const std::string& key) {
    // The first byte is skipped and each four bytes after it make one int, lowest byte first: 1,
    // 0, 0, 0 gives 1. Eight items take 33 bytes, the last group starting at byte 29. A trailing
    // partial group is ignored, and text that does not decode gives an empty array.
    std::optional<std::vector<uint8_t>> bytes = Base64::Decode(Committed(key));
    std::vector<int> out;
    if (!bytes || bytes->empty()) return out;
    for (size_t i = 1; i + 4 <= bytes->size(); i += 4) {
      out.push_back(static_cast<int>(static_cast<uint32_t>((*bytes)[i]) | static_cast<uint32_t>((*bytes)[i + 1]) << 8 |
                                     static_cast<uint32_t>((*bytes)[i + 2]) << 16 | static_cast<uint32_t>((*bytes)[i + 3]) << 24));
    }
    return out;
  }
  // Gives the first active skin, or null when none is; it does not check that the others are off.
  GameObject* ActiveRunnerSkin() const {
    for (GameObject* skin : rig->runner->playerSkins) {
      if (skin->activeSelf()) return skin;
    }
    return nullptr;
  }
  Color Back(int item) const { return wardrobe->SkinIcons[0].backs[static_cast<size_t>(item)]->color; }

  // Declared before the rig so that it is destroyed after it.
  ManualClock clock;
  std::unique_ptr<RunnerRig> rig;
  UIManager* ui = nullptr;
  SkinManager* wardrobe = nullptr;
};
}  // namespace

TEST_F(SkinManagerTest, BuyingWithTwoLockedSkinsLightsOneThenTheOtherWinsIsWornAndCommittedWithItsCoins) {
  // Two locked items are the fewest that need a search; with one left the buy ends inside the
  // press.
  LockOnly(kSkins, {3, 6});
  LevelData::playerCoinCount = 600;
  ui->RefreshGoldCount();
  wardrobe->GetSkinStates();

  wardrobe->OnUnlockClick();
  EXPECT_EQ(LevelData::playerCoinCount, 0);
  EXPECT_TRUE(wardrobe->isSearcing);
  // The pick is random, so the test reads it from the screen: the item lit first is the one that
  // loses. If 3 is lit, 6 wins. If neither were lit, 6 would be taken as lit and the next check
  // would fail.
  const int lit = Back(3) == wardrobe->ItemBackSearchColor ? 3 : 6;
  const int winner = lit == 3 ? 6 : 3;
  EXPECT_EQ(Back(lit), wardrobe->ItemBackSearchColor);
  EXPECT_EQ(Back(winner), wardrobe->ItemBackNormalColor);
  EXPECT_EQ(ui->moneyText->text, "600") << "the counter is redrawn when the search ends";
  // A process killed during the search keeps the item and the coins paid for it, together.
  EXPECT_EQ(Committed("PlayerCoinCount"), "0");
  EXPECT_EQ(CommittedArray("SkinStates")[static_cast<size_t>(winner)], 1);
  EXPECT_EQ(CommittedArray("SkinStates")[static_cast<size_t>(lit)], 0);

  // The two waits straddle the single step: 0.15 s is still inside its 0.2 s, and 0.25 s in all is
  // past it.
  Wait(0.15);
  EXPECT_TRUE(wardrobe->isSearcing) << "each step lasts 0.2 s";
  Wait(0.1);
  EXPECT_FALSE(wardrobe->isSearcing);
  EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(winner)], 1);
  EXPECT_EQ(LevelData::skinStates[static_cast<size_t>(lit)], 0);
  EXPECT_EQ(wardrobe->SkinIcons[kSkins].selectedItemIndex, winner);
  EXPECT_EQ(LevelData::selectedSkinIndex, winner);
  EXPECT_EQ(ActiveRunnerSkin(), rig->runner->playerSkins[static_cast<size_t>(winner)]) << "the runner wears the new skin";
  // Despite its name, themeSkinArr is indexed by skin and holds the preview's models.
  EXPECT_TRUE(wardrobe->themeSkinArr[static_cast<size_t>(winner)]->activeSelf()) << "and so does the preview";
  EXPECT_EQ(ui->moneyText->text, "0");
  EXPECT_EQ(Back(lit), wardrobe->ItemBackNormalColor);
  EXPECT_EQ(wardrobe->SelectedBorder->transform()->position(), wardrobe->SkinIcons[kSkins].backs[static_cast<size_t>(winner)]->transform()->position());
  EXPECT_EQ(Committed("SelectedSkinIndex"), std::to_string(winner));
}

TEST_F(SkinManagerTest, WithOneLockedItemTheBuyEndsAtOnceAndRetexturesTheCourse) {
  LockOnly(kThemes, {5});
  LevelData::playerCoinCount = 700;
  wardrobe->GetSkinStates();
  // Unlock buys on the current page, so the theme tab has to be opened first.
  wardrobe->OnTabClick(kThemes);
  wardrobe->OnUnlockClick();
  // No Wait comes before these checks, so the press alone must have finished the purchase. The
  // price of 600 leaves 100 of the 700 coins.
  EXPECT_FALSE(wardrobe->isSearcing);
  EXPECT_EQ(LevelData::selectedThemeIndex, 5);
  EXPECT_EQ(rig->gm->platformAnimatorIndex, 5);
  EXPECT_EQ(wardrobe->platformMat->mainTexture(), wardrobe->themeTextureArr[5]);
  EXPECT_EQ(wardrobe->platformMaskMat->mainTexture(), wardrobe->themeTextureArr[5]);
  EXPECT_EQ(ui->moneyText->text, "100");
  EXPECT_EQ(Committed("PlayerCoinCount"), "100");
  EXPECT_EQ(CommittedArray("ThemeStates"), std::vector<int>(8, 1));
}

TEST_F(SkinManagerTest, RefusedPressesToastWhyAndChangeNothing) {
  // One refused press. When `searching` is set, a real purchase is started first and `press` lands
  // in the middle of it.
  struct Case {
    const char* name;
    int coins;
    std::vector<int> locked;
    bool searching;
    std::function<void(SkinManager&)> press;
    const char* toast;
  };
  const auto unlock = [](SkinManager& w) { w.OnUnlockClick(); };
  for (const Case& c : {
           // 599 is one coin short of the price. The buy during a search starts with 1200 so that
           // 600 remain after the first purchase, with two items still locked: neither money nor a
           // lack of items can be the reason for the refusal. The claim is refused because this
           // test creates no AdManager.
           Case{"599 coins", 599, {2, 4}, false, unlock, "NOT ENOUGH MONEY!"},
           Case{"everything unlocked", 600, {}, false, unlock, "ALL WAS OPENED IN HERE!"},
           Case{"a buy during the search", 1200, {2, 4, 7}, true, unlock, "NOT READY!"},
           Case{"a tab during the search", 600, {2, 4, 7}, true, [](SkinManager& w) { w.OnTabClick(kThemes); }, "NOT READY!"},
           Case{"an item during the search", 600, {2, 4, 7}, true, [](SkinManager& w) { w.OnClickItem(1); }, "NOT READY!"},
           Case{"closing during the search", 600, {2, 4, 7}, true, [](SkinManager& w) { w.OnHideClick(); }, "NOT READY!"},
           Case{"a claim with no video to show", 100, {2}, false, [](SkinManager& w) { w.OnClaimClick(); }, "NOT READY!"},
       }) {
    SCOPED_TRACE(c.name);
    LockOnly(kSkins, c.locked);
    LevelData::playerCoinCount = c.coins;
    LevelData::selectedSkinIndex = 0;
    // Each case reloads the wardrobe from the states, coins and selection just set, so nothing of
    // the case before shows through.
    wardrobe->Init();
    ui->OnShowInventoryDown();
    if (c.searching) wardrobe->OnUnlockClick();
    // A purchase under way has already paid for, unlocked and selected its item.
    const std::vector<int> states = LevelData::skinStates;
    const int coins = LevelData::playerCoinCount, selected = LevelData::selectedSkinIndex;
    c.press(*wardrobe);
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(LevelData::playerCoinCount, coins);
    EXPECT_EQ(LevelData::skinStates, states);
    EXPECT_EQ(wardrobe->selectedTabIndex, kSkins);
    EXPECT_EQ(LevelData::selectedSkinIndex, selected);
    EXPECT_TRUE(wardrobe->skinCanvas->activeSelf()) << "the wardrobe stays open";
    Wait(1.0);  // any search ends
  }
}

TEST_F(SkinManagerTest, ALockedItemCannotBeSelectedAnUnlockedOneIsAppliedAndCommitted) {
  LockOnly(kThemes, {4});
  wardrobe->GetSkinStates();
  wardrobe->OnTabClick(kThemes);
  wardrobe->OnClickItem(4);
  // Theme 0 is the selection the fixture starts with, so the refused click must leave both the
  // index and the texture there.
  EXPECT_EQ(LevelData::selectedThemeIndex, 0);
  EXPECT_EQ(wardrobe->platformMat->mainTexture(), wardrobe->themeTextureArr[0]);
  EXPECT_EQ(wardrobe->SkinIcons[kThemes].imgs[4]->color, wardrobe->ItemPassiveColor);

  wardrobe->OnClickItem(3);
  EXPECT_EQ(LevelData::selectedThemeIndex, 3);
  EXPECT_EQ(rig->gm->platformAnimatorIndex, 3);
  EXPECT_EQ(wardrobe->platformMat->mainTexture(), wardrobe->themeTextureArr[3]);
  EXPECT_EQ(wardrobe->themePlatformRend->sharedMaterial->mainTexture(), wardrobe->themeTextureArr[3]);
  EXPECT_EQ(Committed("SelectedThemeIndex"), "3");
  EXPECT_EQ(LevelData::selectedSkinIndex, 0) << "the skin page keeps its own selection";
}

TEST_F(SkinManagerTest, TabsShrinkTheOtherPageAndPopTheCurrentOneBackToFullSize) {
  wardrobe->OnTabClick(kThemes);
  GameObject* skins = wardrobe->TabButtons[kSkins];
  GameObject* themes = wardrobe->TabButtons[kThemes];
  // The passive tab has its small scale straight after the click, while the current one grows over
  // time and is checked only after the wait.
  EXPECT_FLOAT_EQ(skins->transform()->localScale().x, SkinManager::kPassiveTabScale);
  EXPECT_EQ(skins->GetComponent<Image>()->color, wardrobe->TabPassiveColor);
  EXPECT_EQ(themes->GetComponent<Image>()->color, wardrobe->TabActiveColor);
  Wait(0.6);
  EXPECT_NEAR(themes->transform()->localScale().x, 1.0f, 0.01f);
  EXPECT_EQ(wardrobe->SkinIcons[kThemes].imgs[1]->sprite, wardrobe->SkinIcons[kThemes].sprites[1]) << "the slots show the page's icons";
}

TEST_F(SkinManagerTest, TheVideoClaimPaysSixHundredWhenTheWatchedVideoCloses) {
  // The claim needs an AdManager in the scene; without one it ends in a toast, as the refused
  // presses show.
  auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
  ads->isTest = true;  // no SDK: the video counts as watched at once
  LevelData::playerCoinCount = 10;
  wardrobe->OnClaimClick();
  EXPECT_EQ(LevelData::playerCoinCount, 610);
  EXPECT_EQ(Committed("PlayerCoinCount"), "610");
  EXPECT_EQ(ui->moneyText->text, "610");
}

TEST_F(SkinManagerTest, TheStageStandsBetweenTheTitleAndTheSheetOnEveryScreenShape) {
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"phone", 1080, 1920}, Case{"tablet", 1536, 2048}, Case{"tall phone", 1080, 2340}}) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    // A few frames let the camera and the canvas take up the new size before anything is measured.
    Wait(0.05);
    const Camera* camera = wardrobe->mainScreenCam->GetComponent<Camera>();
    const Vector3 base = wardrobe->SkinPanel3D->transform()->position();
    const float foot = camera->WorldToScreenPoint(base).y;
    // The head is taken as 2.3 units above the podium's base. Screen y grows upwards, so a higher
    // point has the larger value.
    const float head = camera->WorldToScreenPoint(base + Vector3(0.0f, 2.3f, 0.0f)).y;
    // The sheet's top with the tabs that stand out over it.
    const Rect floor = wardrobe->SkinPanel->transform()->Find("Sheet/StageFloor")->GetComponent<RectTransform>()->screenRect();
    // A rectangle's y is its lower edge, so the sheet's top needs the height added, while the
    // title's y is already its bottom.
    const float sheetTop = floor.y + floor.height;
    const float titleBottom = wardrobe->SkinPanel->transform()->Find("Title")->GetComponent<RectTransform>()->screenRect().y;
    EXPECT_GT(foot, sheetTop) << "the podium shows over the sheet and its tabs";
    EXPECT_LT(head, titleBottom) << "the runner's head stays under the title";
    // With the sheet's top at 800 px and the title's bottom at 1600 px, the runner would have to
    // be more than 400 px tall.
    EXPECT_GT(head - foot, 0.5f * (titleBottom - sheetTop)) << "and fills most of the room between";
  }
  // The screen size is shared by the whole process. The checks above do not stop the test when
  // they fail, so it is put back either way.
  Screen::SetSize(1080, 1920);
}

// The chest room or the reveal that hands the unlock in commits it with its own step.
TEST_F(SkinManagerTest, AnUnlockHandedInKeepsTheSelection) {
  LockOnly(kSkins, {5, 6});
  LevelData::selectedSkinIndex = 2;
  wardrobe->Init();
  // Item 5 is unlocked while 2 is worn; unlike a purchase, this must not select what it unlocks.
  wardrobe->ApplyKeySkin(kSkins, 5);
  EXPECT_EQ(LevelData::skinStates[5], 1);
  EXPECT_TRUE(wardrobe->SkinIcons[kSkins].IsUnlocked(5));
  EXPECT_EQ(wardrobe->SkinIcons[kSkins].selectedItemIndex, 2);
  EXPECT_EQ(LevelData::selectedSkinIndex, 2);
  EXPECT_EQ(wardrobe->SkinIcons[kSkins].imgs[5]->color, Color::white());
}

TEST_F(SkinManagerTest, ARandomLockedSkinIsALockedOneOrNoneWhenAllAreUnlocked) {
  LockOnly(kSkins, {4});
  // With a single locked item the random pick has one possible answer. The wardrobe is not
  // refreshed after LockOnly, so the pick has to come from LevelData itself.
  EXPECT_EQ(wardrobe->SelectRandomLockedSkin(), 4);
  LockOnly(kSkins, {});
  EXPECT_EQ(wardrobe->SelectRandomLockedSkin(), -1);
}

TEST_F(SkinManagerTest, UnlocksAndSelectionsSurviveARestart) {
  LockOnly(kSkins, {1, 2});
  LockOnly(kThemes, {6});
  LevelData::playerCoinCount = 600;
  wardrobe->GetSkinStates();
  wardrobe->OnTabClick(kThemes);
  wardrobe->OnUnlockClick();
  // The purchase was made on the theme page, so the skin page must be current again before item 7
  // is clicked, or a theme would be selected.
  wardrobe->OnTabClick(kSkins);
  wardrobe->OnClickItem(7);

  Relaunch();
  // Static arrays outlive the simulated restart. Emptying them makes InitDatas the only source of
  // the locks checked below.
  LevelData::skinStates.clear();
  LevelData::themeStates.clear();
  LevelData::InitDatas();
  wardrobe->Init();
  EXPECT_EQ(wardrobe->SkinIcons[kThemes].selectedItemIndex, 6);
  EXPECT_TRUE(wardrobe->SkinIcons[kThemes].IsUnlocked(6));
  EXPECT_EQ(wardrobe->SkinIcons[kSkins].selectedItemIndex, 7);
  EXPECT_FALSE(wardrobe->SkinIcons[kSkins].IsUnlocked(1));
  EXPECT_EQ(LevelData::playerCoinCount, 0);
  EXPECT_EQ(wardrobe->platformMat->mainTexture(), wardrobe->themeTextureArr[6]);
  EXPECT_TRUE(wardrobe->themeSkinArr[7]->activeSelf());
}
