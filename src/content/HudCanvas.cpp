/*
 * Builds the HUD as one object tree in code and hands every picture, text and colour that changes
 * during play to the UIManager on its root. Each Build... step adds one part under the canvas and
 * fills the manager's matching fields, while presses travel back through button handlers that call
 * the manager. The steps' order matters twice over: later siblings are drawn over earlier ones,
 * and the flying key reads the key sprite and icon list that the top row has stored. Two small
 * animator controllers, each built once and then shared, move the settings panel and the tutorial
 * hand.
 */
#include "content/HudCanvas.h"

#include <functional>
#include <memory>
#include <string>

#include "content/CanvasWidgets.h"
#include "content/HudArt.h"
#include "content/course/FeverBarPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/FlyingKey.h"
#include "ui/UIManager.h"

namespace {
// Kept clear of the screen's edges and rounded corners [Units: canvas units].
constexpr float kMargin = 40.0f;
// Measured down from the top edge to the middle of the row: with pills 110 high it spans 60 to 170
// units below the edge, and the road map starts at 193.
constexpr float kTopRow = -115.0f;
constexpr float kPillHeight = 110.0f;
// Narrow enough to leave the caption room between them on a tall phone, whose canvas is
// under 1000 units wide.
constexpr float kPillWidth = 270.0f;
constexpr float kRoundButton = 130.0f;
// The settings panel under the gear: seven switches, five of them captioned.
constexpr float kPanelHeight = 1100.0f;
// The middle of the gear and wardrobe buttons, down from the top edge. Their upper rim lies at 430
// - 65 = 365, which leaves 48 units under the road map, whose lower edge is at 255 + 62 = 317.
constexpr float kButtonRow = -430.0f;
// From the middle of one road map stop to the next; the stops are 88 wide, so 24 units of the line
// show between two of them.
constexpr float kStopStep = 112.0f;

// Half transparent, and shared by the two counters, the road map and the back of the settings
// panel.
const Color kPill = Color(0.08f, 0.12f, 0.25f, 0.55f);
const Color kButtonFace = Color::FromBytes(255, 160, 40);
const Color kToggleFace = Color::FromBytes(70, 170, 255);

// A round button with a white icon on a coloured face and a soft shadow under it. Returns the
// icon image.
Image* RoundButton(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& position, float size, const Color& face,
                   const char* icon, std::function<void()> onClick) {
  // The root holds no picture of its own. Under it lie "Shadow" and "Face", and the icon lies
  // under the face, so from the returned image one parent() leads to the Button and two lead to
  // this root. Callers rely on that depth to reach the button, hang captions or hide the whole
  // thing.
  RectTransform* root = RectTransform::CreateAnchored(name, parent, anchor, position, {size, size});
  // Made before the face and shifted 8 units down, so only its lower rim shows from under the
  // face.
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", root->transform(), {0.5f, 0.5f}, {0, -8}, {size, size});
  CanvasWidgets::AddImage(shadow, Sprites::Get("circle"), Color(0, 0, 0, 0.25f));
  RectTransform* back = RectTransform::CreateAnchored("Face", root->transform(), {0.5f, 0.5f}, Vector2::zero(), {size, size});
  Image* backImage = CanvasWidgets::AddImage(back, Sprites::Get("circle"), face);
  // The face takes the press, so the raycast target, the Button and its target graphic all belong
  // to this one object.
  backImage->raycastTarget = true;
  auto* button = back->gameObject()->AddComponent<Button>();
  button->targetGraphic = backImage;
  // An empty handler must not be stored, since calling an empty std::function throws. The gear and
  // the wardrobe button pass none and get theirs after they are built.
  if (onClick) button->onClick.push_back(std::move(onClick));
  RectTransform* iconRect = RectTransform::CreateAnchored("Icon", back->transform(), {0.5f, 0.5f}, Vector2::zero(), {size * 0.62f, size * 0.62f});
  return CanvasWidgets::AddImage(iconRect, Sprites::Get(icon), Color::white());
}

// Closed until "Open" unfolds the toggles under the gear; "Close" folds them away again.
std::shared_ptr<const AnimatorController> SettingsController() {
  // Built on the first call and shared afterwards. The clips address the child by the name
  // "Panel", so the object that BuildSettings makes under the animator must keep that name.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Settings";
    c->AddParameter("Open", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Close", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base");
    // A constant scale of zero keeps the panel folded from the first frame, without switching its
    // object off.
    layer.AddState("Closed", AnimationClip::FlatScale("Closed", "Panel", AnimationCurve::Constant(0.0f, 0.1f, 0.0f))).AddTransition("Open").When(AnimatorConditionMode::If, "Open");
    // Grows past full size to 1.1 at 0.18 s and settles at 1.0 by 0.28 s, for a small bounce.
    auto& open = layer.AddState("Open", AnimationClip::FlatScale("Open", "Panel", AnimationCurve({{0.0f, 0.0f}, {0.18f, 1.1f}, {0.28f, 1.0f}})));
    open.AddTransition("Close").When(AnimatorConditionMode::If, "Close");
    // Nothing leads from here back to "Closed": the clip ends at scale zero, which looks the same,
    // and "Open" is accepted from both states.
    layer.AddState("Close", AnimationClip::FlatScale("Close", "Panel", AnimationCurve({{0.0f, 1.0f}, {0.2f, 0.0f}}))).AddTransition("Open").When(AnimatorConditionMode::If, "Open");
    layer.defaultState = "Closed";
    return c;
  }();
  return controller;
}

// The hand glides left and right under the hint, as the finger should.
std::shared_ptr<const AnimatorController> HandController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("Drag");
    // The empty path means the animated object itself. Each stretch runs at 400 units a second on
    // average (200 in 0.5 s, 400 in 1 s, 200 in 0.5 s), and the curve ends at the 0 it starts
    // from, so the loop has no jump. Only x is keyed, so the hand keeps the height it was placed
    // at.
    clip->SetCurve("", "localPosition.x", AnimationCurve({{0.0f, 0.0f}, {0.5f, -200.0f}, {1.5f, 200.0f}, {2.0f, 0.0f}}));
    clip->loop = true;
    auto c = std::make_shared<AnimatorController>();
    c->name = "TutorialHand";
    auto& layer = c->AddLayer("Base");
    layer.AddState("Drag", clip);
    layer.defaultState = "Drag";
    return c;
  }();
  return controller;
}

// Places the key counter at the left, the coin counter at the right and the level caption between
// them. The texts are starting values, to be replaced through the pointers stored in the manager.
void BuildTopRow(UIManager& ui, Transform* canvas) {
  // Positions count from the anchor to the middle of the pill, so half the width is added to the
  // margin: 40 + 135 = 175 puts the left edge at 40. The coin pill mirrors this with negative x.
  RectTransform* keyPill = RectTransform::CreateAnchored("Keys", canvas, {0, 1}, {kMargin + kPillWidth * 0.5f, kTopRow}, {kPillWidth, kPillHeight});
  CanvasWidgets::AddImage(keyPill, Sprites::Get("panel_small"), kPill, Image::Type::Sliced);
  ui.key_Active = Sprites::Get("key");
  ui.key_Inactive = Sprites::Get("key_off");
  for (int i = 0; i < UIManager::kKeyIcons; ++i) {
    // Index 1 sits in the middle of the pill, with its neighbours 80 units to either side. At 76
    // wide, the icons for 0 to 2 reach 118 from the middle, inside the pill's half width of 135.
    RectTransform* key = RectTransform::CreateAnchored("Key" + std::to_string(i), keyPill->transform(), {0.5f, 0.5f}, {80.0f * static_cast<float>(i - 1), 0}, {76, 76});
    ui.keys.push_back(CanvasWidgets::AddImage(key, ui.key_Inactive, Color::white()));
  }

  RectTransform* coinPill = RectTransform::CreateAnchored("Coins", canvas, {1, 1}, {-kMargin - kPillWidth * 0.5f, kTopRow}, {kPillWidth, kPillHeight});
  CanvasWidgets::AddImage(coinPill, Sprites::Get("panel_small"), kPill, Image::Type::Sliced);
  RectTransform* coin = RectTransform::CreateAnchored("Coin", coinPill->transform(), {0, 0.5f}, {55, 0}, {88, 88});
  CanvasWidgets::AddImage(coin, Sprites::Get("coin"), Color::white());
  // The coin covers 11 to 99 from the pill's left edge and this box 95 to 265, so the amount ends
  // just inside the pill's 270.
  RectTransform* money = RectTransform::CreateAnchored("MoneyText", coinPill->transform(), {0, 0.5f}, {180, 0}, {170, 90});
  ui.moneyText = CanvasWidgets::AddText(money, "0", 56);

  RectTransform* caption = RectTransform::CreateAnchored("LevelText", canvas, {0.5f, 1}, {0, kTopRow}, {420, 110});
  ui.levelText = CanvasWidgets::AddText(caption, "LEVEL 1", 66);
}

// Lays out a row of stops with a style swatch at each end, then gives the manager the styles'
// sprites, textures and shared material. The spacing is worked out for five stops: four steps
// between the outer two, with index 2 in the middle.
void BuildRoadMap(UIManager& ui, Transform* canvas) {
  // Four steps between the outer stops and 150 at each end for a swatch: 448 + 300 = 748.
  const float width = kStopStep * 4.0f + 2.0f * 150.0f;
  RectTransform* map = RectTransform::CreateAnchored("RoadMap", canvas, {0.5f, 1}, {0, -255}, {width, 124});
  ui.roadMap = map->gameObject();
  CanvasWidgets::AddImage(map, Sprites::Get("panel_small"), kPill, Image::Type::Sliced);
  // Made before the stops, so that they cover it and it shows only between them.
  RectTransform* line = RectTransform::CreateAnchored("Line", map->transform(), {0.5f, 0.5f}, Vector2::zero(), {kStopStep * 4.0f, 14});
  CanvasWidgets::AddImage(line, Sprites::Get("bar"), Color(1, 1, 1, 0.55f), Image::Type::Sliced);
  for (int i = 0; i < UIManager::kStopsPerGroup; ++i) {
    RectTransform* stop = RectTransform::CreateAnchored("Stop" + std::to_string(i), map->transform(), {0.5f, 0.5f}, {kStopStep * static_cast<float>(i - 2), 0}, {88, 88});
    RectTransform* rim = RectTransform::CreateAnchored("Rim", stop->transform(), {0.5f, 0.5f}, Vector2::zero(), {88, 88});
    CanvasWidgets::AddImage(rim, Sprites::Get("circle"), Color::white());
    // Smaller than the white rim beneath it, which leaves a ring 7 units wide around the coloured
    // marker.
    RectTransform* marker = RectTransform::CreateAnchored("Marker", stop->transform(), {0.5f, 0.5f}, Vector2::zero(), {74, 74});
    ui.uI_LevelImages.push_back(CanvasWidgets::AddImage(marker, Sprites::Get("circle"), Color::white()));
    RectTransform* number = RectTransform::CreateAnchored("Number", stop->transform(), {0.5f, 0.5f}, {0, 2}, {88, 60});
    ui.uI_LevelTexts.push_back(CanvasWidgets::AddText(number, "1", 38));
  }
  // The current group's style before the first stop, the next group's after the last.
  for (int side = 0; side < 2; ++side) {
    // The outer stops are centred 224 from the middle, so the swatches land at -324 and 324. At 92
    // wide they start 10 units past the stop's rim and end 4 units inside the panel.
    const float x = (side == 0 ? -1.0f : 1.0f) * (kStopStep * 2.0f + 100.0f);
    RectTransform* shower = RectTransform::CreateAnchored(side == 0 ? "StyleNow" : "StyleNext", map->transform(), {0.5f, 0.5f}, {x, 0}, {92, 92});
    // Made without a sprite; entry 0 is the current style's and entry 1 the next one's.
    ui.uI_LevelColorShower.push_back(CanvasWidgets::AddImage(shower, nullptr, Color::white()));
  }
  ui.levelPastColor = Color::FromBytes(90, 210, 110);
  ui.levelCurrentColor = Color::FromBytes(255, 170, 30);
  ui.levelNotReachedColor = Color::FromBytes(120, 130, 160);

  for (const Sprite* s : HudArt::StyleSwatches()) ui.uI_NextPartSprites.push_back(s);
  // The textures are made afresh for this call, so they are moved out of the temporary array.
  // Textures and swatches are both listed by style, so one index must mean the same style in both
  // lists.
  for (std::shared_ptr<Texture2D>& t : HudArt::StyleTextures()) ui.buildingTextures.push_back(std::move(t));
  // LevelScene puts this same material on the bodies of its buildings if it finds a manager that
  // has one, so it has to be set before the level's buildings are built.
  ui.buildingMaterial = HudArt::BuildingMaterial();
}

// Builds the gear with the folding panel of switches under it. The animator sits on the group that
// holds both, which lets its clips scale the panel while the gear stays as it is.
void BuildSettings(UIManager& ui, Transform* canvas) {
  // The handlers hold this checked reference instead of a plain pointer and test it on each press,
  // so a press after the manager is gone does nothing.
  const Ref<UIManager> owner(&ui);
  // The extra 20 units leave room for the panel's back, which is 150 wide against the gear's 130:
  // centred at 125, it begins at 50, still inside the margin of 40.
  RectTransform* group = RectTransform::CreateAnchored("Settings", canvas, {0, 1}, {kMargin + kRoundButton * 0.5f + 20.0f, kButtonRow}, {kRoundButton, kRoundButton});
  ui.animator_Settings = group->gameObject()->AddComponent<Animator>();
  // The panel keeps its state while the group is hidden during a run.
  ui.animator_Settings->keepAnimatorStateOnDisable = true;
  ui.animator_Settings->SetController(SettingsController());
  // No handler is passed, because the gear's own needs a reference to the very button this call
  // creates.
  Image* gearIcon = RoundButton("Gear", group->transform(), {0.5f, 0.5f}, Vector2::zero(), kRoundButton, kButtonFace, "gear", nullptr);
  const Ref<Button> gear(gearIcon->transform()->parent()->gameObject()->GetComponent<Button>());
  gear->onClick.push_back([owner, gear] {
    if (!owner) return;
    owner->OnSettingsDown();
    // The open panel is a screen of its own: Esc folds it away again.
    if (gear) gear->cancel = owner->isSettingsOpen;
  });

  RectTransform* panel = RectTransform::CreateAnchored("Panel", group->transform(), {0.5f, 0.5f}, {0, -95}, {kRoundButton, kPanelHeight});
  // With the pivot on the top edge, the panel unfolds downward from under the gear instead of
  // growing from its middle. The top lies 95 below the gear's centre, 30 clear of its rim. The
  // switches are still placed from the panel's middle, so y 470 is 80 below the top.
  panel->SetPivot({0.5f, 1.0f});
  RectTransform* back = RectTransform::CreateAnchored("Back", panel->transform(), {0.5f, 0.5f}, {0, 0}, {kRoundButton + 20.0f, kPanelHeight});
  CanvasWidgets::AddImage(back, Sprites::Get("panel"), kPill, Image::Type::Sliced);
  ui.hapticActive = Sprites::Get("vibration");
  ui.hapticInactive = Sprites::Get("vibration_off");
  ui.soundActive = Sprites::Get("speaker_on");
  ui.soundInactive = Sprites::Get("speaker_off");
  ui.hapticImageRef = RoundButton("Haptics", panel->transform(), {0.5f, 0.5f}, {0, 470}, 110, kToggleFace, "vibration", [owner] {
    if (owner) owner->OnHapticDown();
  });
  ui.soundImageRef = RoundButton("Sound", panel->transform(), {0.5f, 0.5f}, {0, 330}, 110, kToggleFace, "speaker_on", [owner] {
    if (owner) owner->OnSoundDown();
  });
  // Analytics: a tick while the game may keep its event log, a cross when the player said no.
  ui.analyticsActive = Sprites::Get("check");
  ui.analyticsInactive = Sprites::Get("cross");
  ui.analyticsImageRef = RoundButton("Analytics", panel->transform(), {0.5f, 0.5f}, {0, 190}, 110, kToggleFace, "check", [owner] {
    if (owner) owner->OnAnalyticsDown();
  });
  // Hung on the button's root, two parents above the icon, and anchored to its bottom edge, so the
  // caption moves with the button.
  RectTransform* caption = RectTransform::CreateAnchored("Caption", ui.analyticsImageRef->transform()->parent()->parent(), {0.5f, 0.0f}, {0, -6}, {150, 40});
  CanvasWidgets::AddText(caption, "STATS", 28);
  // The colour palette: a swatch in the palette's hazard red, its name under it.
  ui.paletteImageRef = RoundButton("Palette", panel->transform(), {0.5f, 0.5f}, {0, 45}, 110, kToggleFace, "circle", [owner] {
    if (owner) owner->OnPaletteDown();
  });
  RectTransform* paletteCaption = RectTransform::CreateAnchored("Caption", ui.paletteImageRef->transform()->parent()->parent(), {0.5f, 0.0f}, {0, -6}, {150, 40});
  // Starts empty, as the volume labels do; the manager holds the pointer through which the text is
  // set.
  ui.paletteLabel = CanvasWidgets::AddText(paletteCaption, "", 22);
  // Reduced motion: a tick while the view keeps still.
  ui.motionImageRef = RoundButton("Motion", panel->transform(), {0.5f, 0.5f}, {0, -115}, 110, kToggleFace, "check", [owner] {
    if (owner) owner->OnMotionDown();
  });
  RectTransform* motionCaption = RectTransform::CreateAnchored("Caption", ui.motionImageRef->transform()->parent()->parent(), {0.5f, 0.0f}, {0, -6}, {150, 40});
  CanvasWidgets::AddText(motionCaption, "LESS MOTION", 18);
  // The music's and the effects' volumes, each round full, half and off.
  const float volumeRows[] = {-275.0f, -435.0f};
  for (int i = 0; i < 2; ++i) {
    const bool music = i == 0;
    // The flag is captured by value, so each button keeps its own: the upper row passes true for
    // music, the lower one false for effects.
    Image* icon = RoundButton(music ? "Music" : "Effects", panel->transform(), {0.5f, 0.5f}, {0, volumeRows[i]}, 110, kToggleFace, "speaker_on", [owner, music] {
      if (owner) owner->OnVolumeDown(music);
    });
    RectTransform* volumeCaption = RectTransform::CreateAnchored("Caption", icon->transform()->parent()->parent(), {0.5f, 0.0f}, {0, -6}, {150, 40});
    (music ? ui.musicImageRef : ui.effectsImageRef) = icon;
    (music ? ui.musicLabel : ui.effectsLabel) = CanvasWidgets::AddText(volumeCaption, "", 18);
  }
}

void BuildWardrobeButton(UIManager& ui, Transform* canvas) {
  // The wardrobe's builder wires its press; the press never reaches the run.
  Image* icon = RoundButton("Wardrobe", canvas, {1, 1}, {-kMargin - kRoundButton * 0.5f - 20.0f, kButtonRow}, kRoundButton,
                            Color::FromBytes(180, 110, 255), "hanger", nullptr);
  // The button's root, two levels above the icon, so that hiding it takes the shadow and face
  // along.
  ui.inventory = icon->transform()->parent()->parent()->gameObject();
}

void BuildTutorial(UIManager& ui, Transform* canvas) {
  // Under the runner's feet, which stand at about a quarter of the screen's height.
  RectTransform* panel = RectTransform::CreateAnchored("Tutorial", canvas, {0.5f, 0.11f}, Vector2::zero(), {900, 320});
  // The manager gets the whole panel, so the hint, the track and the hand can be shown or hidden
  // together.
  ui.tutorialPanel = panel->gameObject();
  RectTransform* hint = RectTransform::CreateAnchored("Hint", panel->transform(), {0.5f, 1}, {0, -40}, {900, 100});
  CanvasWidgets::AddText(hint, "HOLD & DRAG TO RUN", 64);
  RectTransform* track = RectTransform::CreateAnchored("Track", panel->transform(), {0.5f, 0.5f}, {0, -40}, {520, 16});
  CanvasWidgets::AddImage(track, Sprites::Get("bar"), Color(1, 1, 1, 0.5f), Image::Type::Sliced);
  RectTransform* hand = RectTransform::CreateAnchored("Hand", panel->transform(), {0.5f, 0.5f}, {0, -90}, {150, 150});
  CanvasWidgets::AddImage(hand, HudArt::Hand(), Color::white());
  hand->gameObject()->AddComponent<Animator>()->SetController(HandController());
}

// The picked-up key's flight to its icon, drawn over the rest of the HUD.
void BuildFlyingKey(UIManager& ui, Transform* canvas) {
  // As large as the icons in the key counter, so the flying picture matches the one it lands on.
  RectTransform* rt = RectTransform::CreateAnchored("FlyingKey", canvas, {0.5f, 0.5f}, Vector2::zero(), {76, 76});
  Image* picture = CanvasWidgets::AddImage(rt, ui.key_Active, Color::white());
  // Hidden until a flight begins. The FlyingKey component sits on the canvas object instead, so it
  // stays active, and LevelScene can look it up to start the flight when the key is collected.
  rt->gameObject()->SetActive(false);
  auto* flight = canvas->gameObject()->AddComponent<FlyingKey>();
  flight->key = picture;
  // BuildTopRow must have filled this list already; before that there would be no icons to fly to.
  flight->icons = ui.keys;
}
}  // namespace

UIManager* HudCanvas::Build() {
  GameObject* root = GameObject::Create("HUD");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>();
  auto* ui = root->AddComponent<UIManager>();
  Transform* canvas = root->transform();
  BuildTopRow(*ui, canvas);
  BuildRoadMap(*ui, canvas);
  FeverBarPrefab::Build(canvas).AssignTo(*ui);
  // The hint first: the open settings panel reaches down over it.
  BuildTutorial(*ui, canvas);
  BuildSettings(*ui, canvas);
  BuildWardrobeButton(*ui, canvas);
  // Last, both to be drawn over everything above and because it uses what BuildTopRow stored.
  BuildFlyingKey(*ui, canvas);
  return ui;
}
