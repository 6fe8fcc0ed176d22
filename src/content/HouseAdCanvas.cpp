/*
 * Builds a full-screen animated ad on its own canvas and leaves it hidden. The root carries the
 * screen and video components; a stretched panel below it is filled from back to front with a
 * backdrop, scenery, the chase, captions and controls. All motion comes from looping clips
 * attached while building, so no code here runs per frame. The controls are handed to the screen
 * through its fields, and their presses come back to it as close requests.
 */
#include "content/HouseAdCanvas.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/CanvasWidgets.h"
#include "content/HouseAdArt.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/HouseAdScreen.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace {
const Color kSky = Color::FromBytes(92, 60, 200);
const Color kGround = Color::FromBytes(60, 40, 130);
const Color kRoad = Color::FromBytes(250, 180, 70);
const Color kOutline = Color::FromBytes(40, 20, 90, 220);
const Color kCallToAction = Color::FromBytes(60, 200, 90);
// The chasers' colours, as their hardness levels wear them.
const Color kChasers[] = {Color::FromBytes(120, 220, 90), Color::FromBytes(90, 170, 255), Color::FromBytes(255, 90, 120)};

// One animated property: the path picks a child of the object that carries the animator, as
// "Pose0" does under the runner.
struct Track {
  std::string path;  ///< "" for the animated object itself
  std::string property;
  AnimationCurve curve;
};

// One looping clip of `tracks` on the object, on unscaled time: the ad moves while the game
// under it stands still.
void Loop(GameObject* go, const char* name, std::initializer_list<Track> tracks) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->loop = true;
  for (const Track& t : tracks) clip->SetCurve(t.path, t.property, t.curve);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  auto& layer = controller->AddLayer("Base");
  // The only state is also the default one, so the clip plays without a trigger or parameter.
  layer.AddState(name, clip);
  layer.defaultState = name;
  auto* animator = go->AddComponent<Animator>();
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  animator->SetController(controller);
}

// Starts and ends on `low`, so the loop joins without a jump: Wave(3.2, -70, 70) is at -70,
// reaches 70 at 1.6 s and is back at 3.2 s. `low` may be the larger value, which just starts the
// wave at its top.
AnimationCurve Wave(float period, float low, float high) {
  return AnimationCurve({{0.0f, low}, {period * 0.5f, high}, {period, low}});
}

void BuildScenery(Transform* panel) {
  RectTransform* burst = RectTransform::CreateAnchored("Sunburst", panel, {0.5f, 0.5f}, {0, 420}, {1900, 1900});
  CanvasWidgets::AddImage(burst, HouseAdArt::Sunburst(), Color::white());
  // A full turn every 16 seconds; -360 degrees looks the same as 0, so the restart is not seen.
  Loop(burst->gameObject(), "Turn", {{"", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 0.0f, 16.0f, -360.0f)}});

  RectTransform* ground = RectTransform::CreateAnchored("Ground", panel, {0.5f, 0.0f}, {0, 520}, {0, 1040});
  // Anchored to both bottom corners, the width of 0 means no difference from the panel's width, so
  // the ground spans any screen. Its centre at 520 is half its height, which puts its lower edge
  // on the panel's.
  ground->SetAnchors({0, 0}, {1, 0});
  CanvasWidgets::AddImage(ground, nullptr, kGround);
  RectTransform* road = RectTransform::CreateAnchored("Road", panel, {0.5f, 0.5f}, {0, -330}, {2400, 150});
  CanvasWidgets::AddImage(road, Sprites::Get("bar"), kRoad, Image::Type::Sliced);
  // Stripes that stream backwards: the course rushes past.
  RectTransform* stripes = RectTransform::CreateAnchored("Stripes", road->transform(), {0.5f, 0.5f}, Vector2::zero(), {2400, 20});
  // Centres run from -1440 to 1200 in steps of 240, each stripe 120 wide with a gap of 120 after
  // it.
  for (int i = 0; i < 12; ++i) {
    RectTransform* stripe = RectTransform::CreateAnchored("Stripe", stripes->transform(), {0.5f, 0.5f}, {240.0f * static_cast<float>(i - 6), 0}, {120, 20});
    CanvasWidgets::AddImage(stripe, Sprites::Get("bar"), Color(1, 1, 1, 0.8f), Image::Type::Sliced);
  }
  // The shift equals the stripes' spacing, so at the restart each stripe stands where its
  // neighbour was and the stream looks endless. Change the spacing and this distance together.
  Loop(stripes->gameObject(), "Stream", {{"", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, -240.0f)}});
}

void BuildChase(Transform* panel) {
  RectTransform* chase = RectTransform::CreateAnchored("Chase", panel, {0.5f, 0.5f}, {0, -170}, {1080, 300});
  // Swaying the parent moves runner, chasers and coins as one group and keeps their distances;
  // their own clips leave the x position alone.
  Loop(chase->gameObject(), "Sway", {{"", "localPosition.x", Wave(3.2f, -70.0f, 70.0f)}});

  RectTransform* runner = RectTransform::CreateAnchored("Runner", chase->transform(), {0.5f, 0.5f}, {240, 20}, {280, 280});
  for (int pose = 0; pose < 2; ++pose) {
    RectTransform* frame = RectTransform::CreateAnchored(pose == 0 ? "Pose0" : "Pose1", runner->transform(), {0.5f, 0.5f}, Vector2::zero(), {280, 280});
    CanvasWidgets::AddImage(frame, HouseAdArt::Runner(pose), Color::white());
  }
  // Each pose shows for half a stride, and the runner bounces once per step.
  constexpr float kStride = 0.36f;
  auto shown = [&](float first) {
    // Constant keys hold their value until the next one. With `first` 1 the pose is on from 0 to
    // 0.18 s and off until 0.36 s; with 0 it is the reverse, so one pose shows at a time.
    return AnimationCurve({{0.0f, first, 0, 0, KeyInterpolation::Constant}, {kStride * 0.5f, 1.0f - first, 0, 0, KeyInterpolation::Constant}, {kStride, first}});
  };
  // The clip sits on the runner and not on the poses, because it switches them off and an inactive
  // object would stop animating itself. The bounce peaks at 0.09 and 0.27 s, two steps to a
  // stride.
  Loop(runner->gameObject(), "Stride",
       {{"", "localPosition.y", AnimationCurve({{0.0f, 10.0f}, {kStride * 0.25f, 40.0f}, {kStride * 0.5f, 10.0f}, {kStride * 0.75f, 40.0f}, {kStride, 10.0f}})},
        {"Pose0", "m_IsActive", shown(1.0f)},
        {"Pose1", "m_IsActive", shown(0.0f)}});
  // The index also picks from kChasers, so the count must not exceed the colours listed there.
  for (int i = 0; i < 3; ++i) {
    // Chasers stand at -120, -330 and -540 with sizes 210, 190 and 170, shrinking towards the
    // back.
    const float x = -120.0f - 210.0f * static_cast<float>(i), size = 210.0f - 20.0f * static_cast<float>(i);
    RectTransform* chaser = RectTransform::CreateAnchored("Chaser" + std::to_string(i), chase->transform(), {0.5f, 0.5f}, {x, -20}, {size, size});
    CanvasWidgets::AddImage(chaser, HouseAdArt::Chaser(), kChasers[i]);
    const float period = 0.4f + 0.06f * static_cast<float>(i);
    // Periods of 0.40, 0.46 and 0.52 s keep the three out of step. Height runs against the hop:
    // stretched to 1.08 at the bottom, squashed to 0.94 at the top.
    Loop(chaser->gameObject(), "Hop", {{"", "localPosition.y", Wave(period, -30.0f, 30.0f)}, {"", "localScale.y", Wave(period, 1.08f, 0.94f)}});
  }
  // Coins to grab along the way, bobbing ahead of the runner.
  for (int i = 0; i < 3; ++i) {
    RectTransform* coin = RectTransform::CreateAnchored("Coin" + std::to_string(i), chase->transform(), {0.5f, 0.5f}, {420.0f + 110.0f * static_cast<float>(i), 150}, {80, 80});
    CanvasWidgets::AddImage(coin, Sprites::Get("coin"), Color::white());
    // Narrowing the width to a fifth and back makes a flat picture look like a turning coin.
    Loop(coin->gameObject(), "Spin", {{"", "localScale.x", Wave(0.8f + 0.1f * static_cast<float>(i), 1.0f, 0.2f)}});
  }
}

void BuildCaptions(Transform* panel) {
  RectTransform* title = RectTransform::CreateAnchored("Title", panel, {0.5f, 0.5f}, {0, 480}, {1000, 240});
  CanvasWidgets::AddText(title, "RUNAWAY", 150, kOutline)->color = Color::FromBytes(255, 235, 90);
  // Both waves share one period, so width and height swell together, the height a little more.
  Loop(title->gameObject(), "Bounce", {{"", "localScale.x", Wave(1.2f, 1.0f, 1.08f)}, {"", "localScale.y", Wave(1.2f, 1.0f, 1.12f)}});
  RectTransform* tagline = RectTransform::CreateAnchored("Tagline", panel, {0.5f, 0.5f}, {0, 300}, {1000, 100});
  CanvasWidgets::AddText(tagline, "OUTRUN THE CROWD!", 72, kOutline);

  RectTransform* cta = RectTransform::CreateAnchored("PlayNow", panel, {0.5f, 0.5f}, {0, -640}, {660, 180});
  // The pulse scales the parent, so shadow, face and caption grow as one piece. Only images and
  // text are put on it here; the buttons are made in CloseControl.
  Loop(cta->gameObject(), "Pulse", {{"", "localScale.x", Wave(0.9f, 1.0f, 1.1f)}, {"", "localScale.y", Wave(0.9f, 1.0f, 1.1f)}});
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", cta->transform(), {0.5f, 0.5f}, {0, -12}, {660, 180});
  CanvasWidgets::AddImage(shadow, Sprites::Get("panel"), Color(0, 0, 0, 0.3f), Image::Type::Sliced);
  CanvasWidgets::AddImage(RectTransform::CreateAnchored("Face", cta->transform(), {0.5f, 0.5f}, Vector2::zero(), {660, 180}), Sprites::Get("button"), kCallToAction,
           Image::Type::Sliced);
  CanvasWidgets::AddText(RectTransform::CreateAnchored("Caption", cta->transform(), {0.5f, 0.5f}, {0, 4}, {640, 160}), "PLAY NOW", 96, kOutline);
  RectTransform* free = RectTransform::CreateAnchored("Free", panel, {0.5f, 0.5f}, {0, -790}, {1000, 80});
  CanvasWidgets::AddText(free, "FREE TO PLAY", 48, kOutline)->color = Color(1, 1, 1, 0.85f);
}

// A round control with a white cross; the named object takes the press.
RectTransform* CloseControl(const char* name, Transform* panel, float size, const Color& face, const Ref<HouseAdScreen>& screen) {
  // Offset from the top right corner by 40 plus half the size, which leaves a margin of 40 at any
  // size: a control of 150 is centred at -115.
  RectTransform* root = RectTransform::CreateAnchored(name, panel, {1, 1}, {-40.0f - size * 0.5f, -40.0f - size * 0.5f}, {size, size});
  Image* back = CanvasWidgets::AddImage(root, Sprites::Get("circle"), face);
  back->raycastTarget = true;
  auto* button = root->gameObject()->AddComponent<Button>();
  button->targetGraphic = back;
  // Either control is the way out of the video.
  button->cancel = true;
  // The handler keeps its own copy of the reference and tests it at each press, so an empty one
  // makes the press do nothing.
  button->onClick.push_back([screen] {
    if (screen) screen->RequestClose();
  });
  CanvasWidgets::AddImage(RectTransform::CreateAnchored("Cross", root->transform(), {0.5f, 0.5f}, Vector2::zero(), {size * 0.5f, size * 0.5f}), Sprites::Get("cross"),
           Color::white());
  return root;
}

// Fills the screen's fields, so it must run after the screen component exists. The timer goes to
// the top left, and the skip and close controls share the top right corner.
void BuildControls(HouseAdScreen& screen, Transform* panel) {
  RectTransform* timer = RectTransform::CreateAnchored("HouseAdTimer", panel, {0, 1}, {115, -115}, {150, 150});
  screen.timer = timer->gameObject();
  CanvasWidgets::AddImage(timer, Sprites::Get("circle"), Color(0, 0, 0, 0.45f));
  RectTransform* ring = RectTransform::CreateAnchored("Progress", timer->transform(), {0.5f, 0.5f}, Vector2::zero(), {150, 150});
  Image* fill = CanvasWidgets::AddImage(ring, Sprites::Get("ring"), Color::FromBytes(255, 220, 70), Image::Type::Filled);
  // The ring fills round its centre starting from the top; the screen gets the image to set how
  // much of it shows.
  fill->fillMethod = Image::FillMethod::Radial360;
  fill->fillOrigin = Image::RadialTop;
  screen.progress = fill;
  screen.countdown = CanvasWidgets::AddText(RectTransform::CreateAnchored("Countdown", timer->transform(), {0.5f, 0.5f}, Vector2::zero(), {150, 150}), "", 68, kOutline);

  const Ref<HouseAdScreen> owner(&screen);
  // Small and faint: leaving early is possible, but the ad does not invite it.
  screen.skipButton = CloseControl(HouseAdCanvas::kSkipName, panel, 84.0f, Color(0, 0, 0, 0.35f), owner)->gameObject();
  RectTransform* close = CloseControl(HouseAdCanvas::kCloseName, panel, 150.0f, Color::FromBytes(235, 60, 90), owner);
  screen.closeButton = close->gameObject();
  // A child of the close control, so it appears and hides with it. It reaches from -560 to -100,
  // ending 25 units short of the control's left edge at -75.
  RectTransform* earned = RectTransform::CreateAnchored("Earned", close->transform(), {0.5f, 0.5f}, {-330, 0}, {460, 90});
  CanvasWidgets::AddText(earned, "REWARD EARNED!", 54, kOutline)->color = Color::FromBytes(255, 235, 90);
}
}  // namespace

// The components go on the root and the visuals on the panel, so the ad can be hidden while the
// components stay active.
HouseAdVideo* HouseAdCanvas::Build() {
  GameObject* root = GameObject::Create("HouseAd");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  auto* screen = root->AddComponent<HouseAdScreen>();
  auto* video = root->AddComponent<HouseAdVideo>();
  video->screen = screen;

  RectTransform* panel = RectTransform::CreateStretched("Panel", root->transform());
  screen->panel = panel->gameObject();
  // The backdrop takes every press, so nothing under the ad is pressed.
  CanvasWidgets::AddImage(RectTransform::CreateStretched("Backdrop", panel->transform()), nullptr, kSky)->raycastTarget = true;
  BuildScenery(panel->transform());
  BuildChase(panel->transform());
  BuildCaptions(panel->transform());
  BuildControls(*screen, panel->transform());
  // Hidden last, once everything is built and wired; showing the ad means activating this panel,
  // not the root.
  panel->gameObject()->SetActive(false);
  return video;
}
