#pragma once
// The house ads' screen and SDK as the main scene builds them, an ad manager, and a claim
// button under the screen (its press asks for a video, as a result panel's would), on a
// 1080 x 1920 screen, with the pointer and keys driven through frames.
#include <gtest/gtest.h>

#include <string>

#include "content/HouseAdCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/Reward.h"

struct AdRig {
  static constexpr float kFrame = 1.0f / 60.0f;
  /// [Units: s] the rig's load delay and video length, short to keep the tests quick.
  static constexpr float kLoad = 1.0f;
  static constexpr float kVideo = 3.0f;

  Engine engine;
  HouseAdVideo* video = nullptr;
  HouseAdScreen* screen = nullptr;
  AdManager* ads = nullptr;
  /// What paid, and what ended without paying.
  int paid = 0;
  int closedWithoutReward = 0;
  /// Presses that reached the claim button.
  int claimPresses = 0;

  explicit AdRig(bool noFill = false) {
    Input::Reset();
    Screen::SetSize(1080, 1920);
    AdManager::isRewardedCompleted = false;
    Reward::type = AdType::None;
    Reward::callback = nullptr;
    PrefabScope scope;
    video = HouseAdCanvas::Build();
    video->noFill = noFill;
    video->loadDelaySeconds = kLoad;
    video->videoSeconds = kVideo;
    screen = video->screen.get();
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    ads->AddClosedWithoutRewardListener([this] { ++closedWithoutReward; });
    BuildClaimButton();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  ~AdRig() { Input::Reset(); }

  /// Fills Reward with `type` and a callback that counts in `counter`, and asks for a video.
  void Ask(AdType type, int* counter) {
    Reward::type = type;
    Reward::callback = [counter] { ++*counter; };
    ads->ShowRewardedVideo();
  }
  void Ask(AdType type = AdType::SuccessClaimX) { Ask(type, &paid); }
  /// Asks for a ready video, lets it play to its end and closes it.
  void WatchToTheEnd() {
    Ask();
    Seconds(kVideo + 0.1f);
    screen->RequestClose();
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      engine.RunFrame(kFrame);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  void Tap(const Vector2& px) {
    Input::BeginFrame();
    Input::PointerDown(px.x, px.y);
    engine.RunFrame(kFrame);
    Input::BeginFrame();
    Input::PointerUp(px.x, px.y);
    engine.RunFrame(kFrame);
  }
  void Key(KeyCode key) {
    Input::BeginFrame();
    Input::KeyDown(key);
    engine.RunFrame(kFrame);
    Input::KeyUp(key);
  }
  /// The centre of a named control of the screen, as a bot finds it.
  Vector2 CentreOf(const char* name) const {
    Transform* t = screen->panel->transform()->Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->gameObject()->GetComponent<RectTransform>()->screenRect().center() : Vector2::zero();
  }
  bool Shown(const char* name) const { return screen->panel->transform()->Find(name)->gameObject()->activeInHierarchy(); }
  static Vector2 ClaimPoint() { return {540, 960}; }

 private:
  void BuildClaimButton() {
    GameObject* canvas = GameObject::Create("Panels");
    canvas->AddComponent<Canvas>();
    RectTransform* claim = RectTransform::CreateAnchored("Claim", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    claim->gameObject()->AddComponent<Image>();
    claim->gameObject()->AddComponent<Button>()->onClick.push_back([this] {
      ++claimPresses;
      Ask();
    });
  }
};
