// Screen shapes by aspect ratio and the per-device overrides on UI and 3D targets.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/ResolutionManager.h"

namespace {
using Device = ResolutionManager::Device;
using Cihaz = ResolutionManager::Cihaz;

// A phone of ordinary shape, where only Iphone8 overrides apply.
struct LayoutRig {
  // The engine is a member, so it is alive before the constructor creates its first object and is
  // destroyed after the destructor's body has run.
  Engine engine;
  ResolutionManager* manager = nullptr;
  LayoutRig() {
    // 960 / 540 is about 1.78, which the shape table below expects to be Iphone8, the device
    // Override() writes into its entries.
    Screen::SetSize(540, 960);
    manager = GameObject::Create("Layouts")->AddComponent<ResolutionManager>();
  }
  // The screen size is static and outlives the rig, so it is put back for the tests that follow.
  ~LayoutRig() { Screen::SetSize(1080, 1920); }
  RectTransform* Widget() const {
    auto* rt = GameObject::Create("Widget")->AddComponent<RectTransform>();
    rt->SetSizeDelta({100.0f, 50.0f});
    rt->SetAnchoredPosition({10.0f, 20.0f});
    return rt;
  }
  Transform* Object3D() const {
    Transform* t = GameObject::Create("Prop")->transform();
    t->SetLocalPosition({1.0f, 2.0f, 3.0f});
    t->SetLocalScale({2.0f, 2.0f, 2.0f});
    return t;
  }
  // Position is stored even when setPosition is false, so a test can hand over a position and show
  // that it is not used.
  static Cihaz Override(bool ui, float scale, Vector3 scaleVec = {}, bool setPosition = false, Vector3 position = {}) {
    Cihaz c;
    c.device = Device::Iphone8;
    c.isRectTransform = ui;
    c.scaleMiktar = scale;
    c.scaleVec = scaleVec;
    c.setPosition = setPosition;
    c.position = position;
    return c;
  }
};
}  // namespace

TEST(ResolutionManagerTest, TheScreenShapeFollowsTheRatioOfHeightToWidth) {
  struct Case {
    int width, height;
    Device device;
  };
  // The cases sit in pairs on both sides of a limit: 1.34 is still IPad and 1.35 is Iphone8; 1.78
  // is Iphone8 and 1.781 is IphoneX. A width of 0 has no finite ratio and is expected to count as
  // the tallest shape.
  for (Case c : {Case{1000, 1333, Device::IPad}, Case{1000, 1340, Device::IPad}, Case{1000, 1350, Device::Iphone8},
                 Case{1000, 1780, Device::Iphone8}, Case{1000, 1781, Device::IphoneX}, Case{1000, 2165, Device::IphoneX},
                 Case{768, 1024, Device::IPad}, Case{540, 960, Device::Iphone8}, Case{540, 1170, Device::IphoneX},
                 Case{0, 960, Device::IphoneX}}) {
    Screen::SetSize(c.width, c.height);
    EXPECT_EQ(ResolutionManager::GetDevice(), c.device) << c.width << " x " << c.height;
  }
  Screen::SetSize(1080, 1920);
}

TEST(ResolutionManagerTest, MinusOneTakesScaleVecAsTheSizeOfAWidgetOrTheScaleOfAnObject) {
  LayoutRig rig;
  RectTransform* widget = rig.Widget();
  Transform* prop = rig.Object3D();
  // The widget's third number, 9, has nowhere to go: a size takes x and y, so 300 x 80 is the
  // whole result.
  rig.manager->items = {{widget->transform(), {LayoutRig::Override(true, -1.0f, {300.0f, 80.0f, 9.0f})}},
                        {prop, {LayoutRig::Override(false, -1.0f, {0.5f, 1.5f, 2.5f}, true, {4.0f, 5.0f, 6.0f})}}};
  rig.manager->Init();
  EXPECT_EQ(widget->sizeDelta(), Vector2(300.0f, 80.0f));
  EXPECT_EQ(widget->localScale(), Vector3::one()) << "a new size leaves the scale alone";
  EXPECT_EQ(prop->localScale(), Vector3(0.5f, 1.5f, 2.5f));
  EXPECT_EQ(prop->localPosition(), Vector3(4.0f, 5.0f, 6.0f));
}

TEST(ResolutionManagerTest, AUniformScaleIgnoresScaleVecAndOnlyTheCurrentShapesOverridesApplyInOrder) {
  LayoutRig rig;
  RectTransform* widget = rig.Widget();
  Transform* prop = rig.Object3D();
  Cihaz tablet = LayoutRig::Override(true, 3.0f, {}, false, {-50.0f, -60.0f, 0.0f});
  tablet.device = Device::IPad;
  rig.manager->items = {{widget->transform(),
                         {LayoutRig::Override(true, 0.8f, {}, false, {0.0f, -300.0f, 0.0f}), tablet,
                          LayoutRig::Override(true, 1.1f, {}, true, {5.0f, -400.0f, 7.0f})}},
                        {prop, {LayoutRig::Override(false, 1.2f, {7.0f, 8.0f, 9.0f}, true, {0.0f, 1.0f, 0.0f})}}};
  rig.manager->Init();
  // The scales are set, not multiplied: 0.8 followed by 1.1 gives 1.1, not 0.88. The tablet entry
  // between them would give 3 if its device were not checked.
  EXPECT_EQ(widget->localScale(), Vector3(1.1f, 1.1f, 1.1f)) << "the later override wins";
  EXPECT_EQ(widget->anchoredPosition(), Vector2(5.0f, -400.0f));
  EXPECT_EQ(prop->localScale(), Vector3(1.2f, 1.2f, 1.2f));
  EXPECT_EQ(prop->localPosition(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST(ResolutionManagerTest, AnObjectWhoseOverrideSetsNoPositionKeepsItsOwn) {
  LayoutRig rig;
  Transform* prop = rig.Object3D();
  // The unused position is far from both zero and the prop's own, so ending at (1, 2, 3) shows
  // that the flag decides and not the value.
  rig.manager->items = {{prop, {LayoutRig::Override(false, 1.5f, {}, false, {9.0f, 9.0f, 9.0f})}}};
  rig.manager->Init();
  EXPECT_EQ(prop->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(prop->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}
