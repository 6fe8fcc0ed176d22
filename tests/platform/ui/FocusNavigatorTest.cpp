// The keyboard and controller focus over a canvas of buttons: what it can reach, how the keys
// move it and press, the ring it draws, and the keys it leaves to the run.
#include "platform/ui/FocusNavigator.h"

#include <set>

#include "UiFixture.h"
#include "platform/core/Engine.h"

namespace {
// Sees the keys the navigator left for the rest of the frame.
struct KeyProbe : Behaviour {
  KeyProbe() { updatesWhilePaused = true; }
  std::set<KeyCode> seen;
  void Update() override {
    for (KeyCode k : {KeyCode::Escape, KeyCode::PadB, KeyCode::Left, KeyCode::Right, KeyCode::PadA, KeyCode::Return, KeyCode::Tab}) {
      if (Input::GetKeyDown(k)) seen.insert(k);
    }
  }
};

class FocusNavigatorTest : public UiFixture {
 protected:
  FocusNavigatorTest() {
    navigator = GameObject::Create("Navigator")->AddComponent<FocusNavigator>();
    probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
    // Two on the top row, one under them; one under a veil, one scaled to nothing, one that
    // takes no presses: none of the last three can be reached.
    top = AddButton("Top", {-300, 400}, {300, 150}, &clicks[0]);
    right = AddButton("Right", {300, 400}, {300, 150}, &clicks[1]);
    low = AddButton("Low", {0, 0}, {300, 150}, &clicks[2]);
    covered = AddButton("Covered", {0, -400}, {300, 150}, &clicks[3]);
    AddImage("Veil", {0, -400}, {500, 300});
    gone = AddButton("Gone", {0, -700}, {300, 150}, &clicks[3]);
    gone->transform()->SetLocalScale(Vector3::zero());
    dead = AddButton("Dead", {300, -700}, {300, 150}, &clicks[3]);
    dead->interactable = false;
    engine.RunFrame(kFrame);
  }
  void Key(KeyCode k, bool withShift = false) {
    Input::BeginFrame();
    if (withShift) Input::KeyDown(KeyCode::Shift);
    Input::KeyDown(k);
    engine.RunFrame(kFrame);
    Input::KeyUp(k);
    Input::KeyUp(KeyCode::Shift);
  }
  void Stick(float x, float y) {
    Input::BeginFrame();
    Input::StickMove(x);
    Input::StickMoveY(y);
    engine.RunFrame(kFrame);
  }
  std::string Focused() const { return navigator->focused() ? navigator->focused()->gameObject()->name() : "none"; }

  FocusNavigator* navigator = nullptr;
  KeyProbe* probe = nullptr;
  int clicks[4] = {0, 0, 0, 0};
  Button *top = nullptr, *right = nullptr, *low = nullptr, *covered = nullptr, *gone = nullptr, *dead = nullptr;
};
}  // namespace

TEST_F(FocusNavigatorTest, ReachesWhatAPointerCouldPressInReadingOrder) {
  std::vector<std::string> names;
  for (Button* b : FocusNavigator::Reachable()) names.push_back(b->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Top", "Right", "Low"}));

  // The first key only shows the focus; Tab then steps and wraps, with shift backwards.
  Key(KeyCode::Tab);
  EXPECT_TRUE(navigator->ringShown());
  EXPECT_EQ(Focused(), "Top");
  const std::vector<std::string> forward = {"Right", "Low", "Top", "Right"};
  for (const std::string& expected : forward) {
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), expected);
  }
  Key(KeyCode::Tab, true);
  EXPECT_EQ(Focused(), "Top");
  EXPECT_TRUE(probe->seen.empty()) << "the keys the focus answered go no further";
}

TEST_F(FocusNavigatorTest, ArrowsDPadAndStickGoToTheNearestButtonThatWay) {
  struct Case {
    KeyCode key;
    const char* expected;
  };
  Key(KeyCode::Down);  // shows the focus on the first
  const Case moves[] = {{KeyCode::Right, "Right"}, {KeyCode::Down, "Low"}, {KeyCode::Down, "Low"}, {KeyCode::PadUp, "Top"},
                        {KeyCode::PadRight, "Right"}, {KeyCode::Left, "Top"}, {KeyCode::Up, "Top"}};
  for (const Case& c : moves) {
    Key(c.key);
    EXPECT_EQ(Focused(), c.expected) << "after key " << static_cast<int>(c.key);
  }
  // One flick, one step: the stick must come back before the next.
  Stick(0.0f, -1.0f);
  EXPECT_EQ(Focused(), "Low");
  Stick(0.0f, 1.0f);
  EXPECT_EQ(Focused(), "Low");
  Stick(0.0f, 0.0f);
  Stick(0.0f, 1.0f);
  EXPECT_EQ(Focused(), "Top");
}

TEST_F(FocusNavigatorTest, ReturnSpaceAndPadAPressTheFocusedButtonWhoseRingAPointerPressHides) {
  Key(KeyCode::Return);
  EXPECT_EQ(clicks[0], 0) << "the first key shows the focus, it presses nothing";
  ASSERT_NE(navigator->ring(), nullptr);
  EXPECT_TRUE(navigator->ring()->activeInHierarchy());
  EXPECT_EQ(navigator->ring()->transform()->parent(), top->transform()) << "the ring is drawn round the button";
  for (KeyCode k : {KeyCode::Return, KeyCode::Space, KeyCode::PadA}) Key(k);
  EXPECT_EQ(clicks[0], 3);

  Key(KeyCode::Tab);
  Tap(ToScreen({0, -900}));  // on nothing
  EXPECT_FALSE(navigator->ringShown());
  EXPECT_FALSE(navigator->ring()->activeInHierarchy());
  Key(KeyCode::Return);
  EXPECT_EQ(Focused(), "Right") << "it comes back where it was";
  EXPECT_EQ(clicks[1], 0);
}

TEST_F(FocusNavigatorTest, EscAndBPressTheWayBackElseHideTheFocusElseGoOn) {
  Key(KeyCode::Tab);
  Key(KeyCode::Escape);
  EXPECT_FALSE(navigator->ringShown()) << "no way back: the focus hides";
  EXPECT_TRUE(probe->seen.empty());
  Key(KeyCode::Escape);
  EXPECT_TRUE(probe->seen.count(KeyCode::Escape)) << "with nothing to do, Esc is the game's (its pause)";

  low->cancel = true;
  probe->seen.clear();
  for (KeyCode k : {KeyCode::Escape, KeyCode::PadB, KeyCode::PadBack}) Key(k);
  EXPECT_EQ(clicks[2], 3);
  EXPECT_TRUE(probe->seen.empty());
}

TEST_F(FocusNavigatorTest, WhileTheRunTakesKeysItsOwnStayItsUntilTheFocusShows) {
  navigator->runTakesKeys = [] { return true; };
  for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::PadA}) Key(k);
  Stick(1.0f, 0.0f);
  Stick(0.0f, 0.0f);
  EXPECT_FALSE(navigator->ringShown());
  EXPECT_EQ(probe->seen, (std::set<KeyCode>{KeyCode::Left, KeyCode::Right, KeyCode::PadA}));

  // Asked for on purpose, the focus takes them all.
  probe->seen.clear();
  Key(KeyCode::Tab);
  Key(KeyCode::Right);
  EXPECT_EQ(Focused(), "Right");
  Key(KeyCode::PadA);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_TRUE(probe->seen.empty());

  // A paused game takes no keys: the first press shows the focus there.
  Tap(ToScreen({0, -900}));
  engine.SetPaused(true);
  Key(KeyCode::PadA);
  EXPECT_TRUE(navigator->ringShown());
  engine.SetPaused(false);
}
