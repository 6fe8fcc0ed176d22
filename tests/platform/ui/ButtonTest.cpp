// Buttons click on a release over the button that was pressed, and only then.
#include "UiFixture.h"

using ButtonClick = UiFixture;

TEST_F(ButtonClick, FiresOnReleaseInsideTheSameButtonOnly) {
  int a = 0, b = 0;
  Button* buttonA = AddButton("A", {-200, 0}, {200, 100}, &a);
  AddButton("B", {200, 0}, {200, 100}, &b);
  // The buttons are 100 units high, so a point 600 units up misses both.
  const Vector2 onA = ToScreen({-200, 0}), onB = ToScreen({200, 0}), nowhere = ToScreen({0, 600});

  Press(onA);
  EXPECT_EQ(a, 0) << "a press alone does not click";
  EXPECT_TRUE(buttonA->isPressed());
  EXPECT_EQ(events->currentSelectedGameObject(), buttonA->gameObject());
  Release(onA);
  EXPECT_EQ(a, 1);

  Press(onA);
  Release(nowhere);
  EXPECT_EQ(a, 1) << "released outside";

  Press(onA);
  Release(onB);
  EXPECT_EQ(a, 1) << "released over another button";
  EXPECT_EQ(b, 0);

  Press(nowhere);
  Release(onA);
  EXPECT_EQ(a, 1) << "pressed outside";
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press on nothing clears the selection";

  // Dragging out and back in before the release still clicks.
  Press(onA);
  // Leaving the button ends its pressed state but not the press itself: moving back and releasing
  // still takes the count from 1 to 2.
  Move(nowhere);
  EXPECT_FALSE(buttonA->isPressed());
  Move(onA);
  Release(onA);
  EXPECT_EQ(a, 2);
}

TEST_F(ButtonClick, ChildGraphicsClickTheirButtonAndCoveringWidgetsBlockIt) {
  int clicks = 0;
  Button* button = AddButton("Play", {0, 0}, {300, 120}, &clicks);
  AddImage("Icon", {-100, 0}, {60, 60}, button->transform());
  Tap(ToScreen({-100, 0}));
  EXPECT_EQ(clicks, 1) << "a tap on the button's icon";

  // `Popup` is added to the canvas after `Play`, so it is drawn over it and takes the tap, which
  // is not passed down to the button beneath.
  AddImage("Popup", {0, 0}, {500, 500});
  Tap(ToScreen({0, 0}));
  EXPECT_EQ(clicks, 1) << "covered by a later sibling";
}

TEST_F(ButtonClick, NonInteractableButtonNeverClicksAndIsTintedDisabled) {
  int clicks = 0;
  Button* button = AddButton("Claim", {0, 0}, {300, 120}, &clicks);
  button->interactable = false;
  Tap(ToScreen({0, 0}));
  EXPECT_EQ(clicks, 0);
  // The state colour goes into `tint` and leaves `color` alone, so switching the button back on
  // has no authored colour to restore.
  auto* image = button->GetComponent<Image>();
  EXPECT_EQ(image->tint, button->disabledColor);
  EXPECT_EQ(image->color, Color::white()) << "the authored colour stays";

  button->interactable = true;
  Press(ToScreen({0, 0}));
  EXPECT_EQ(image->tint, button->pressedColor);
  Release(ToScreen({0, 0}));
  EXPECT_EQ(image->tint, button->normalColor);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, HandlerMayHideItsOwnPanel) {
  int clicks = 0;
  Button* close = AddButton("Close", {0, 0}, {200, 200}, &clicks);
  // The object is only switched off, not destroyed, so the captured pointer stays valid after the
  // click.
  close->onClick.push_back([close] { close->gameObject()->SetActive(false); });
  Tap(ToScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
  // The pointer has not moved since the tap; the widget under it no longer counts because its
  // object is inactive.
  EXPECT_FALSE(events->IsPointerOverGameObject());
  Tap(ToScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
}
