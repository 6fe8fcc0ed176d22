// Rect transforms: canvas scaling from the reference resolution, anchors, pivots and the link
// between anchored and world positions.
#include "UiFixture.h"

using Layout = UiFixture;

namespace {
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}
}  // namespace

TEST_F(Layout, CanvasScalesFromReferenceToHalfSizeScreen) {
  Image* corner = AddImage("Corner", {60, -60}, {120, 120});
  RectTransform* rt = corner->rectTransform();
  rt->SetAnchors({0, 1}, {0, 1});  // top left
  rt->SetAnchoredPosition({60, -60});
  ExpectRect(rt->screenRect(), 0, 1800, 120, 120, "at the reference resolution");

  Screen::SetSize(540, 960);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(canvas->rectTransform()->rect(), -540, -960, 1080, 1920, "the canvas keeps its reference size");
  ExpectRect(rt->screenRect(), 0, 900, 60, 60, "on the half-size screen");
  EXPECT_EQ(rt->anchoredPosition(), Vector2(60, -60));
  // World positions are screen pixels.
  EXPECT_NEAR(corner->transform()->position().x, 30.0f, 0.01f);
  EXPECT_NEAR(corner->transform()->position().y, 930.0f, 0.01f);
}

TEST_F(Layout, MatchBlendsWidthAndHeightOnOtherAspects) {
  Screen::SetSize(1080, 2400);  // a taller phone
  struct Case {
    float match, scale;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{1.0f, 1.25f}, Case{0.5f, std::sqrt(1.25f)}}) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << "match " << c.match;
  }
}

TEST_F(Layout, StretchedAnchorsFollowTheParentAndPivotPlacesTheRect) {
  Image* panel = AddImage("Panel", {0, 0}, {600, 400});
  GameObject* go = GameObject::Create("Fill", panel->transform());
  auto* fill = go->AddComponent<RectTransform>();
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-40, -40});  // 20 units inside every edge
  fill->SetAnchoredPosition({0, 0});
  ExpectRect(fill->rect(), -280, -180, 560, 360, "stretched inside the panel");

  panel->rectTransform()->SetSizeDelta({800, 400});
  ExpectRect(fill->rect(), -380, -180, 760, 360, "after the panel grew");

  // A new pivot keeps the anchored position: the pivot moves to the anchor box's lower left
  // and the rectangle grows from there.
  fill->SetPivot({0, 0});
  ExpectRect(fill->rect(), 0, 0, 760, 360, "pivot at the lower left");
  ExpectRect(fill->screenRect(), 540 - 400, 960 - 200, 760, 360, "on the screen");
}

TEST_F(Layout, AnchoredPositionStaysWhenTheParentResizesAndFollowsDirectMoves) {
  Image* panel = AddImage("Panel", {0, 0}, {600, 400});
  GameObject* go = GameObject::Create("Badge", panel->transform());
  auto* badge = go->AddComponent<RectTransform>();
  badge->SetSizeDelta({50, 50});
  badge->SetAnchors({1, 1}, {1, 1});  // top right corner of the panel
  badge->SetAnchoredPosition({-10, -10});
  EXPECT_EQ(Vector2(go->transform()->localPosition()), Vector2(290, 190));

  panel->rectTransform()->SetSizeDelta({800, 500});
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(Vector2(go->transform()->localPosition()), Vector2(390, 240)) << "moved with its anchor";

  // A move of the Transform itself (a tween on world position) is read back as anchored.
  go->transform()->SetPosition(Vector3(540 + 100, 960 + 50, 0));
  EXPECT_EQ(badge->anchoredPosition(), Vector2(-300, -200));
  engine.RunFrame(kFrame);
  EventSystem::RaycastTop({0, 0});  // a layout walk keeps the moved position
  EXPECT_NEAR(go->transform()->position().x, 640.0f, 1e-3f);
  EXPECT_NEAR(go->transform()->position().y, 1010.0f, 1e-3f);
}
