// The toast pool as the main scene builds it: three toasts in turn, each drawn over the others,
// hidden two seconds of game time after its last message.
#include <gtest/gtest.h>

#include <string>

#include "content/ToastCanvas.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "ui/InGameNotificationManager.h"
#include "ui/SingleNotification.h"

namespace {
// Sends messages to a pool of toasts and steps the engine by fixed frames, checking which slot
// shows, what it says and when it hides. ToastRig builds the canvas and runs past the manager's
// first second, so every test starts with a ready pool and slot 0 next in turn. Its helpers then
// read each slot through the manager's list. Time passes only through Seconds, so ages are exact
// to about a frame.
constexpr float kFrame = 1.0f / 60.0f;

// The engine is declared first, so it exists before the canvas is built and is destroyed last.
struct ToastRig {
  Engine engine;
  InGameNotificationManager* manager = nullptr;

  ToastRig() {
    InGameNotificationManager::notificationIndex = 0;
    {
      PrefabScope scope;
      manager = ToastCanvas::Build();
    }
    // Past the first second, once the manager has counted its canvas.
    Seconds(1.1f);
  }
  void Seconds(float s) {
    // Half a frame of tolerance absorbs rounding in the sum: 0.1 s runs exactly 6 frames.
    for (float t = 0.0f; t < s - kFrame * 0.5f; t += kFrame) engine.RunFrame(kFrame);
  }
  GameObject* Toast(int slot) const { return manager->SingleNotis[static_cast<size_t>(slot)]; }
  bool Shown(int slot) const { return Toast(slot)->activeSelf(); }
  std::string TextOf(int slot) const { return Toast(slot)->GetComponent<SingleNotification>()->textim->text; }
  float AnimTime(int slot) const {
    return Toast(slot)->GetComponent<SingleNotification>()->anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  }
  // The container's last child is taken as the one drawn on top. Gives -1 if that child is no
  // toast of the pool.
  int DrawnLast() const {
    Transform* last = manager->ContainerCanvas->GetChild(manager->ContainerCanvas->childCount() - 1);
    for (int i = 0; i < InGameNotificationManager::kPoolSize; ++i) {
      if (Toast(i)->transform() == last) return i;
    }
    return -1;
  }
};
}  // namespace

TEST(ToastTest, ThePoolStartsHiddenAndEachToastShowsItsTextOnTopOfTheOthers) {
  ToastRig rig;
  EXPECT_EQ(InGameNotificationManager::instance, rig.manager);
  EXPECT_EQ(rig.manager->childCountOfCanvas, InGameNotificationManager::kPoolSize);
  for (int i = 0; i < InGameNotificationManager::kPoolSize; ++i) EXPECT_FALSE(rig.Shown(i)) << "toast " << i;

  struct Sent {
    NotiMessages mes;
    const char* text;
  };
  const Sent sent[] = {{NotiMessages::NotEnough, "NOT ENOUGH MONEY!"}, {NotiMessages::AllWasUnlocked, "ALL WAS OPENED IN HERE!"},
                       {NotiMessages::NotEnoughKey, "NOT ENOUGH KEY!"}};
  for (int i = 0; i < 3; ++i) {
    rig.manager->SendANoti(sent[i].mes);
    rig.Seconds(0.1f);
    EXPECT_TRUE(rig.Shown(i));
    EXPECT_EQ(rig.TextOf(i), sent[i].text);
    EXPECT_EQ(rig.DrawnLast(), i) << "the newest toast is drawn over the others";
  }
}

// The fourth message comes 1.0 s after the first three and wraps round to slot 0. That slot's
// first two seconds must be dropped, or it would hide together with slots 1 and 2.
TEST(ToastTest, AFourthToastReusesTheFirstAndRestartsItsAnimationAndTwoSeconds) {
  ToastRig rig;
  rig.manager->SendANoti(NotiMessages::TryAgain);
  rig.manager->SendANoti(NotiMessages::NotReady);
  rig.manager->SendANoti(NotiMessages::Selected);
  rig.Seconds(1.0f);
  const float before = rig.AnimTime(0);
  rig.manager->SendANoti(NotiMessages::Unlocked);
  rig.Seconds(0.1f);
  EXPECT_EQ(rig.TextOf(0), "UNLOCKED!");
  EXPECT_EQ(rig.DrawnLast(), 0);
  EXPECT_LT(rig.AnimTime(0), before) << "the pop-up plays again from its start";
  // Four messages in three slots leave the index at 4 % 3 = 1.
  EXPECT_EQ(InGameNotificationManager::notificationIndex, 1);

  // 2.05 s after the first three: the two untouched toasts are gone, the re-used one stays.
  rig.Seconds(0.95f);
  EXPECT_FALSE(rig.Shown(1));
  EXPECT_FALSE(rig.Shown(2));
  EXPECT_TRUE(rig.Shown(0));
  // The re-used toast is now 0.1 + 0.95 + 0.8 = 1.85 s old, and the next step takes it to 2.05 s,
  // past its limit.
  rig.Seconds(0.8f);
  EXPECT_TRUE(rig.Shown(0)) << "1.9 s after its re-use";
  rig.Seconds(0.2f);
  EXPECT_FALSE(rig.Shown(0)) << "2.1 s after its re-use";
}

TEST(ToastTest, AToastStaysUpWhileGameTimeStandsStill) {
  ToastRig rig;
  rig.manager->SendANoti(NotiMessages::TryAgain);
  // Frames still run for 3 s, longer than a toast lasts, but add no game time. The scale is
  // static, so it must return to 1 for the countdown below and for later tests.
  Time::timeScale = 0.0f;
  rig.Seconds(3.0f);
  EXPECT_TRUE(rig.Shown(0));
  Time::timeScale = 1.0f;
  rig.Seconds(2.1f);
  EXPECT_FALSE(rig.Shown(0));
}
