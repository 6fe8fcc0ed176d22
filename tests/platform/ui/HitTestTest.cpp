// Which widget a pointer is over: drawing order decides, inactive and non-target graphics let
// the pointer through, and canvases are searched from the highest sort order down.
#include "UiFixture.h"

using HitTest = UiFixture;

TEST_F(HitTest, TopmostRaycastTargetTakesThePoint) {
  Image* back = AddImage("Back", {0, 0}, {400, 400});
  Image* front = AddImage("Front", {150, 0}, {300, 200});  // later sibling: drawn on top
  Image* child = AddImage("Child", {-100, 120}, {100, 100}, back->transform());
  AddImage("Hidden", {50, 50}, {100, 100}, back->transform());  // a child of Back under Front
  struct Case {
    Vector2 at;
    GameObject* expected;
  };
  const Case cases[] = {
      {{-150, -150}, back->gameObject()},
      {{150, 0}, front->gameObject()},          // the overlap: the later sibling wins
      {{-100, 120}, child->gameObject()},       // a child is drawn after its parent
      {{50, 50}, front->gameObject()},          // Front is drawn after Back's whole subtree
      {{450, 0}, nullptr},                      // empty space
      {{0, 700}, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* hit = EventSystem::RaycastTop(ToScreen(c.at));
    EXPECT_EQ(hit, c.expected) << "at " << c.at.x << "," << c.at.y << " got " << (hit ? hit->name() : "nothing");
  }
}

TEST_F(HitTest, InactiveDisabledAndNonTargetGraphicsLetThePointThrough) {
  Image* back = AddImage("Back", {0, 0}, {400, 400});
  Image* front = AddImage("Front", {0, 0}, {200, 200});
  const Vector2 at = ToScreen({0, 0});
  ASSERT_EQ(EventSystem::RaycastTop(at), front->gameObject());

  front->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastTop(at), back->gameObject()) << "inactive object";
  front->gameObject()->SetActive(true);

  front->raycastTarget = false;
  EXPECT_EQ(EventSystem::RaycastTop(at), back->gameObject()) << "not a raycast target";
  front->raycastTarget = true;

  front->SetEnabled(false);
  EXPECT_EQ(EventSystem::RaycastTop(at), back->gameObject()) << "disabled graphic";
  front->SetEnabled(true);

  // A parent switched off hides its whole subtree.
  Image* inner = AddImage("Inner", {0, 0}, {50, 50}, front->transform());
  ASSERT_EQ(EventSystem::RaycastTop(at), inner->gameObject());
  front->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastTop(at), back->gameObject());
}

TEST_F(HitTest, HigherSortOrderCanvasIsHitFirst) {
  AddImage("Low", {0, 0}, {300, 300});
  auto* overlayObject = GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  overlay->sortOrder = 5;
  Image* high = AddImage("High", {0, 0}, {100, 100}, overlayObject->transform());
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({0, 0})), high->gameObject());

  overlay->sortOrder = -1;
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({0, 0}))->name(), "Low");
  overlay->SetEnabled(false);
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({0, 0}))->name(), "Low");
}

TEST_F(HitTest, PointerAndFingerOverWidget) {
  AddImage("Settings", {400, 800}, {120, 120});
  const Vector2 onWidget = ToScreen({400, 800}), offWidget = ToScreen({0, 0});

  PointAt(onWidget);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  PointAt(offWidget);
  EXPECT_FALSE(events->IsPointerOverGameObject());

  Input::BeginFrame();
  Input::TouchDown(3, onWidget.x, onWidget.y);
  Input::TouchDown(7, offWidget.x, offWidget.y);
  EXPECT_TRUE(events->IsPointerOverGameObject(3));
  EXPECT_FALSE(events->IsPointerOverGameObject(7));
  EXPECT_FALSE(events->IsPointerOverGameObject(9)) << "no such finger";
  EXPECT_TRUE(events->IsPointerOverGameObject()) << "the first finger drives the primary pointer";
  EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(HitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
  Image* bar = AddImage("Bar", {0, 0}, {400, 40});
  bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({0, 150})), bar->gameObject());
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({150, 0})), nullptr);

  bar->transform()->SetLocalEulerAngles({0, 0, 0});
  bar->transform()->SetLocalScale({0, 0, 0});  // popped out: scaled to nothing
  EXPECT_EQ(EventSystem::RaycastTop(ToScreen({0, 0})), nullptr);
}
