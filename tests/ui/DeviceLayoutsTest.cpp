// The main scene's HUD widgets and toasts after the device layouts, on a tablet, an ordinary
// phone and a tall phone: on the screen with a margin, apart from each other, and off the road
// ahead.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/DeviceLayouts.h"
#include "content/HudCanvas.h"
#include "content/ToastCanvas.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/InGameNotificationManager.h"
#include "ui/ResolutionManager.h"
#include "ui/UIManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// [Units: px] from every side of the screen.
constexpr float kMargin = 16.0f;

Rect ScreenRectOf(Transform* t) { return t->gameObject()->GetComponent<RectTransform>()->screenRect(); }
bool Meet(const Rect& a, const Rect& b) { return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax(); }
}  // namespace

TEST(DeviceLayoutsTest, TheFeverBarAndAToastFitEveryScreenShapeWithoutMeetingAndTheBarLeavesTheRoadAheadClear) {
  struct Case {
    int width, height;
    ResolutionManager::Device device;
  };
  for (Case c : {Case{768, 1024, ResolutionManager::Device::IPad}, Case{540, 960, ResolutionManager::Device::Iphone8},
                 Case{540, 1170, ResolutionManager::Device::IphoneX}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Screen::SetSize(c.width, c.height);
    ASSERT_EQ(ResolutionManager::GetDevice(), c.device);
    Engine engine;
    InGameNotificationManager::notificationIndex = 0;
    UIManager* hud = nullptr;
    InGameNotificationManager* toasts = nullptr;
    ResolutionManager* layouts = nullptr;
    {
      PrefabScope scope;
      hud = HudCanvas::Build();
      toasts = ToastCanvas::Build();
      layouts = DeviceLayouts::Build(hud->feverBarParentAnimator->transform(), toasts->ContainerCanvas);
    }
    layouts->Init();
    for (int i = 0; i < 70; ++i) engine.RunFrame(kFrame);
    hud->feverBarParentAnimator->Play("Action");
    toasts->SendANoti(NotiMessages::AllWasUnlocked);
    for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);

    const Rect bar = ScreenRectOf(hud->feverBarParentAnimator->transform()->Find("IconBack"));
    const Rect track = ScreenRectOf(hud->feverBarParentAnimator->transform()->Find("Track"));
    const Rect toast = ScreenRectOf(toasts->SingleNotis[0]->transform()->Find("Edge"));
    const Rect frame = ScreenRectOf(hud->feverBarParentAnimator->transform()->Find("Frame"));
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The running camera shows the course ahead as the middle third of the screen, from the
    // runner's head (at about two fifths of the height) up to the top edge.
    const Rect roadAhead(w / 3.0f, h * 0.4f, w / 3.0f, h * 0.6f);
    for (const Rect& r : {bar, track, frame}) EXPECT_FALSE(Meet(r, roadAhead)) << "the fever bar covers the road ahead";
    for (const Rect& r : {bar, track, toast}) {
      EXPECT_GE(r.xMin(), kMargin);
      EXPECT_LE(r.xMax(), w - kMargin);
      EXPECT_LE(r.yMax(), h - kMargin);
      EXPECT_GT(r.width, 0.0f);
    }
    EXPECT_LT(toast.yMax() + kMargin, std::min(bar.yMin(), track.yMin())) << "the toast sits below the fever bar";
    EXPECT_GT(toast.yMin(), h * 0.6f) << "the toast stays above the runner";
  }
  Screen::SetSize(1080, 1920);
}

namespace {
// `t` and every widget under it stay inside `outer`; the one that leaves it is named.
void ExpectInside(Transform* t, const Rect& outer, const std::string& path) {
  const std::string name = path + "/" + t->gameObject()->name();
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
    const Rect r = rt->screenRect();
    constexpr float kSlack = 0.5f;  // [Units: px] of rounding
    EXPECT_TRUE(r.xMin() >= outer.xMin() - kSlack && r.xMax() <= outer.xMax() + kSlack && r.yMin() >= outer.yMin() - kSlack &&
                r.yMax() <= outer.yMax() + kSlack)
        << name << " leaves its panel";
  }
  for (int i = 0; i < t->childCount(); ++i) ExpectInside(t->GetChild(i), outer, name);
}
}  // namespace

// The open settings panel, with all its switches, stays on every screen shape, and each switch
// and caption inside the panel's backing.
TEST(DeviceLayoutsTest, TheOpenSettingsPanelFitsEveryScreenShapeAndKeepsEverySwitchInside) {
  for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{540, 960}, std::pair{540, 1170}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    Screen::SetSize(width, height);
    Engine engine;
    UIManager* hud = nullptr;
    {
      PrefabScope scope;
      hud = HudCanvas::Build();
    }
    hud->Init();
    hud->OnSettingsDown();
    for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
    Transform* panel = hud->animator_Settings->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Rect back = ScreenRectOf(panel->Find("Back"));
    EXPECT_GE(back.xMin(), 0.0f);
    EXPECT_GE(back.yMin(), 0.0f);
    EXPECT_LE(back.xMax(), static_cast<float>(width));
    EXPECT_LE(back.yMax(), static_cast<float>(height));
    for (int i = 0; i < panel->childCount(); ++i) {
      Transform* part = panel->GetChild(i);
      if (part->gameObject()->name() == "Back") continue;
      ExpectInside(part, back, "Panel");
    }
  }
}
