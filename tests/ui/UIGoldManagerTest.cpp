// Flying coins as the main scene builds them: the credit is committed at once, the pieces burst
// around the paying button, land on the HUD's counter as the canvases draw them, and the counter
// counts up by whole shares to the exact balance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GoldCanvas.h"
#include "content/HudCanvas.h"
#include "persistence/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIGoldManager.h"
#include "ui/UIManager.h"

namespace {
// Pays coins through UIGoldManager and follows the pieces frame by frame, from the burst at the
// button to the counter. Init credits and commits the whole sum at once, while the HUD's text
// catches up as pieces land, so the tests check the balance and the display separately. GoldRig
// builds the two canvases, and its Arrivals records the text each time restGoldPiece goes up.
// CountUp gives the texts expected, and Drawn measures positions as the canvases really draw them.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBalance = 1000;
constexpr float kMargin = 100.0f;

// Where a graphic lands on the screen, as its canvas draws it [Units: px].
Rect Drawn(Canvas* canvas, const Graphic* graphic) {
  std::vector<Canvas::Item> items;
  canvas->Collect(items);
  for (const Canvas::Item& item : items) {
    if (item.graphic != graphic) continue;
    // Two opposite corners are transformed and then sorted, so the result stays a proper rectangle
    // even if the transform flips an axis. A graphic the canvas does not draw gives an empty
    // rectangle.
    Vector2 a = item.toScreen.Apply(item.rect.min()), b = item.toScreen.Apply(item.rect.max());
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  }
  return {};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) { return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax(); }

// The HUD and the coins' canvas of the main scene on a phone, past their first frame.
struct GoldRig {
  // Members are built in this order: the canvases need the engine, and the coins need the HUD's
  // counter text.
  Engine engine;
  UIManager* hud = HudCanvas::Build();
  UIGoldManager* gold = GoldCanvas::Build(hud->moneyText);

  explicit GoldRig(int pieces) {
    // The piece count and the starting text are set before the first frame runs, so the tests
    // begin with both in effect.
    gold->GoldCount = pieces;
    hud->moneyText->text = std::to_string(kBalance);
    engine.RunFrame(kFrame);
  }
  Vector3 Counter() const { return hud->moneyText->transform()->position(); }
  // Runs `seconds` of frames and returns what the counter showed at each arrival.
  std::vector<std::string> Arrivals(float seconds, const std::function<void()>& eachFrame = nullptr) {
    std::vector<std::string> shown;
    // Starts from the present count, so pieces that landed before this call are not reported
    // again.
    float arrived = gold->restGoldPiece;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      engine.RunFrame(kFrame);
      if (eachFrame) eachFrame();
      if (gold->restGoldPiece < arrived) arrived = 0.0f;  // a new payment began
      // The text is read once a frame, so two landings in one frame would lose a value from the
      // list.
      EXPECT_LE(gold->restGoldPiece - arrived, 1.0f) << "one arrival per frame";
      if (gold->restGoldPiece != arrived) shown.push_back(hud->moneyText->text);
      arrived = gold->restGoldPiece;
    }
    return shown;
  }
};

// The last text is given separately because it takes up the remainder of the division.
// CountUp(1000, 3, 15, 1050) lists 1003 to 1042 in steps of 3, then 1050.
std::vector<std::string> CountUp(int from, int step, int steps, int last) {
  std::vector<std::string> out;
  for (int i = 1; i < steps; ++i) out.push_back(std::to_string(from + step * i));
  out.push_back(std::to_string(last));
  return out;
}

class UIGoldManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run side by side out of each other's
    // store. A folder left by an earlier run is removed before the store is opened.
    dir = std::filesystem::temp_directory_path() / ("runaway-gold-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open((dir / "save.db").string()));
    LevelData::InitDatas();
    // Set after InitDatas, which would otherwise overwrite these values with the loaded ones.
    LevelData::playerCoinCount = kBalance;
    LevelData::isHapticOpen = false;
    Screen::SetSize(540, 960);
  }
  void TearDown() override {
    Screen::SetSize(1080, 1920);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};
}  // namespace

// No frame runs between Init and the checks, so the credit cannot depend on the animation: closing
// the game during the flight loses no coins.
TEST_F(UIGoldManagerTest, ThePaymentIsCreditedAndCommittedBeforeInitReturnsAndTheCounterWaitsForThePieces) {
  GoldRig rig(GoldCanvas::kGoldCount);
  rig.gold->Init(Vector3(270, 300, 0), rig.Counter(), kMargin, 150.0f);
  EXPECT_EQ(LevelData::playerCoinCount, kBalance + 150);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoinCount"), kBalance + 150);
  EXPECT_EQ(rig.hud->moneyText->text, std::to_string(kBalance)) << "the show counts up from the old balance";
}

TEST_F(UIGoldManagerTest, TheCounterRisesByTheWholeShareAtEachArrivalAndEndsOnTheExactBalance) {
  struct Case {
    float amount;
    int pieces, step;
  };
  // 150 in 10 pieces divides evenly into 15. 50 in 15 pieces gives a whole share of 3, so 14
  // arrivals reach 1042 and the last one adds the remaining 8.
  for (const Case& c : {Case{150.0f, 10, 15}, Case{50.0f, 15, 3}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " coins in " + std::to_string(c.pieces) + " pieces");
    // The case before has already raised the balance, so each case starts again from 1000.
    LevelData::playerCoinCount = kBalance;
    GoldRig rig(c.pieces);
    rig.gold->Init(Vector3(270, 300, 0), rig.Counter(), kMargin, c.amount);
    const int paid = kBalance + static_cast<int>(c.amount);
    // Comparing whole lists also checks the number of arrivals, one for each piece.
    EXPECT_EQ(rig.Arrivals(3.0f), CountUp(kBalance, c.step, c.pieces, paid));
    EXPECT_EQ(UIGoldManager::currentGoldCount, paid);
    for (GameObject* piece : rig.gold->CreatedGolds) EXPECT_FALSE(piece->activeSelf()) << "every piece has landed";
  }
}

TEST_F(UIGoldManagerTest, PiecesBurstAroundTheButtonAndLandOnTheCounterAsDrawnTheLastOneAfterOneSecondAndThreeQuarters) {
  GoldRig rig(GoldCanvas::kGoldCount);
  Canvas* coins = rig.gold->GetComponent<Canvas>();
  const Vector3 button(150, 420, 0);
  const Rect counter = Drawn(rig.hud->GetComponent<Canvas>(), rig.hud->moneyText);
  ASSERT_GT(counter.width, 0.0f);
  // A piece is switched off when it lands and can no longer be measured, so its rectangle from the
  // last frame in which it was active is kept.
  std::vector<Rect> lastDrawn(rig.gold->CreatedGolds.size());
  float elapsed = 0.0f, lastArrival = 0.0f;
  int arrivals = 0;
  rig.gold->Init(button, rig.Counter(), kMargin, 100.0f);
  rig.Arrivals(2.5f, [&] {
    elapsed += kFrame;
    for (size_t i = 0; i < lastDrawn.size(); ++i) {
      GameObject* piece = rig.gold->CreatedGolds[i];
      if (!piece->activeSelf()) continue;
      lastDrawn[i] = Drawn(coins, piece->transform()->Find("Coin")->gameObject()->GetComponent<Image>());
      // No piece flies before the first has paused after its burst.
      if (elapsed < UIGoldManager::kBurstTime + UIGoldManager::kFlightDelay) {
        const Vector2 at = lastDrawn[i].center();
        // With the button at x 150 and a margin of 100, a centre may lie between 50 and 250; the
        // extra 0.01 allows for rounding.
        EXPECT_LE(std::fabs(at.x - button.x), kMargin + 0.01f) << "piece " << i << " at " << elapsed << " s";
        EXPECT_LE(std::fabs(at.y - button.y), kMargin + 0.01f) << "piece " << i << " at " << elapsed << " s";
      }
    }
    // Uses the number of arrivals as the index of the piece that has just landed, which relies on
    // pieces landing in list order.
    while (arrivals < static_cast<int>(rig.gold->restGoldPiece)) {
      EXPECT_TRUE(Overlap(lastDrawn[static_cast<size_t>(arrivals)], counter)) << "piece " << arrivals << " was last drawn on the counter";
      ++arrivals;
      lastArrival = elapsed;
    }
  });
  EXPECT_EQ(arrivals, GoldCanvas::kGoldCount);
  // The tolerance of two and a half frames, about 0.04 s, covers events that can only be seen at
  // whole frames.
  EXPECT_NEAR(lastArrival, 1.75f, 2.5f * kFrame);
}

TEST_F(UIGoldManagerTest, ASecondPaymentDuringTheFirstRestartsEveryPieceAndCountsUpFromTheBalanceBeforeIt) {
  GoldRig rig(GoldCanvas::kGoldCount);
  rig.gold->Init(Vector3(270, 300, 0), rig.Counter(), kMargin, 150.0f);
  // At 1.4 s some pieces have landed and others are still on their way, as the last one needs
  // about 1.75 s.
  const std::vector<std::string> first = rig.Arrivals(1.4f);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), std::to_string(kBalance + 15)) << "the first payment was under way";
  const Vector3 secondStart(400, 500, 0);
  rig.gold->Init(secondStart, rig.Counter(), kMargin, 50.0f);
  EXPECT_EQ(rig.gold->restGoldPiece, 0.0f);
  // Checked before the next frame: landed pieces must be active again, and those in flight must be
  // back at the new start with no size.
  for (GameObject* piece : rig.gold->CreatedGolds) {
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->transform()->position(), secondStart);
    EXPECT_EQ(piece->transform()->localScale(), Vector3::zero());
  }
  // The first payment was credited in full, so the second counts from 1150 in steps of 50 / 10 = 5
  // up to 1200. A late arrival from the first would add an extra text to the list.
  EXPECT_EQ(rig.Arrivals(3.0f), CountUp(kBalance + 150, 5, 10, kBalance + 200)) << "none of the first payment's arrivals show";
  EXPECT_EQ(LevelData::playerCoinCount, kBalance + 200);
}
