/*
 * Builds the room where keys open prize chests: a 3D stage with its own camera and a canvas of
 * buttons and prizes over it, under one root that starts hidden. Build creates the KeyManager
 * first, and each later step fills in its references and lists. Chest lists are filled in index
 * order, so one index means the same chest in each. Canvas positions are the common source:
 * StagePoint turns them into places on the stage, so widgets and models line up. Presses go back
 * to the KeyManager through a Ref.
 */
#include "content/ChestRoomCanvas.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/CanvasWidgets.h"
#include "content/ChestRoomArt.h"
#include "content/ResultArt.h"
#include "content/runner/PartBuilder.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/CoverWhileShown.h"
#include "ui/KeyManager.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

namespace {
// The stage stands far behind and above every course, out of sight of the level's cameras.
constexpr Vector3 kStagePosition{0.0f, 400.0f, -600.0f};
constexpr float kFieldOfView = 40.0f;
// From the stage's camera to the chests [Units: m].
constexpr float kChestDistance = 10.0f;
// Canvas units per unit of x/z (or y/z) in front of the stage's camera: the canvas is 1920
// units high, as the camera's view is 2 tan(fov / 2) units of y/z.
const float kCanvasPerSlope = 960.0f / std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad);
// The chests' grid on the canvas: columns and rows from its centre [Units: canvas units].
constexpr float kColumnPitch = 290.0f;
// The top row comes first. Rows are 285 units apart, nearly the column pitch.
constexpr float kRowY[3] = {205.0f, -80.0f, -365.0f};
// The chests lean back a little, so the camera sees their lids [Units: degrees].
constexpr float kChestLean = -18.0f;
// Heights of the banner, the key row and the lower button, measured up from the canvas centre; the
// canvas ends at 960 and -960.
constexpr float kBannerY = 640.0f;
constexpr float kKeyRowY = -590.0f;
constexpr float kButtonY = -770.0f;

const Color kBackdrop = Color::FromBytes(64, 40, 110);
const Color kShelf = Color::FromBytes(96, 62, 150);
const Color kGreen = Color::FromBytes(70, 200, 90);
const Color kBlue = Color::FromBytes(70, 150, 240);
const Color kPurple = Color::FromBytes(150, 80, 230);

Vector2 ChestCanvasPosition(int chest) {
  // The index must be 0 to 8, counted row by row from the top left. Chest 5 is column 2 of row 1,
  // which gives (290, -80).
  return {kColumnPitch * static_cast<float>(chest % 3 - 1), kRowY[chest / 3]};
}

// Where the stage's camera sees a canvas position, at the chests' distance.
Vector3 StagePoint(const Vector2& canvas) {
  // At 40 degrees kCanvasPerSlope is about 2638, so 290 canvas units become roughly 1.1 m at a
  // distance of 10 m. Changing the field of view or the distance moves the chests along with it.
  return {canvas.x / kCanvasPerSlope * kChestDistance, canvas.y / kCanvasPerSlope * kChestDistance, kChestDistance};
}

// Grows from nothing to 110 percent at 70 percent of the length, then settles at full size. A
// length of 0.5 s peaks at 0.35 s. With `flat` the clip comes from FlatScale; otherwise all three
// axes get the same curve.
std::shared_ptr<AnimationClip> PopClip(const std::string& name, const std::string& path, float length, bool flat) {
  const AnimationCurve pop({{0.0f, 0.0f}, {length * 0.7f, 1.1f}, {length, 1.0f}});
  if (flat) return AnimationClip::FlatScale(name, path, pop);
  auto clip = std::make_shared<AnimationClip>(name);
  for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) clip->SetCurve(path, axis, pop);
  return clip;
}

std::shared_ptr<const AnimatorController> OneClip(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  // Copied beforehand because the clip is moved away in the next call, and the order in which
  // arguments are evaluated is not fixed.
  const std::string state = clip->name;
  c->AddLayer("Base").AddState(state, std::move(clip));
  return c;
}

// The lid flies open as the chest's opening effect is shown.
std::shared_ptr<const AnimatorController> LidController() {
  // Built on the first call and then shared by all chests.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>("LidOpen");
    // The lid overshoots to 126.5 degrees at 0.18 s and falls back to 115 at 0.3 s. The path must
    // match the name of the hinge that ChestRoomArt::Chest creates.
    clip->SetCurve("Lid", "localEulerAngles.x", AnimationCurve({{0.0f, 0.0f}, {0.18f, ChestRoomArt::kLidOpen * 1.1f}, {0.3f, ChestRoomArt::kLidOpen}}));
    // The height springs from 80 percent through 112 percent to full size, ending together with
    // the lid.
    clip->SetCurve("", "localScale.y", AnimationCurve({{0.0f, 0.8f}, {0.12f, 1.12f}, {0.3f, 1.0f}}));
    return OneClip("Lid", clip);
  }();
  return controller;
}

// A slow pulse that keeps the best prize's rays alive.
std::shared_ptr<const AnimatorController> GlowController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // The first and last keys are equal, so the loop repeats every 1.6 s without a jump.
    auto clip = AnimationClip::FlatScale("Glow", "", AnimationCurve({{0.0f, 0.9f}, {0.8f, 1.08f}, {1.6f, 0.9f}}));
    clip->loop = true;
    return OneClip("Glow", clip);
  }();
  return controller;
}

// Sets what the coin and sparkle bursts have in common. Lifetime and cone angle are defaults here,
// which a caller may change on the returned system.
ParticleSystem* Burst(GameObject* go, int count, float speedMin, float speedMax, float size, const Color& a, const Color& b, float gravity, uint32_t seed) {
  auto* burst = go->AddComponent<ParticleSystem>();
  burst->burstCount = count;
  burst->startLifetime = 1.1f;
  burst->startSpeedMin = speedMin;
  burst->startSpeedMax = speedMax;
  burst->startSize = size;
  burst->round = true;
  burst->coneAngle = 35.0f;
  burst->startColor = a;
  burst->startColor2 = b;
  burst->gravityModifier = gravity;
  burst->seed = seed;
  return burst;
}

// Passed from step to step while building. It lives only as long as Build runs, so button
// callbacks must not capture it; they copy a Ref to the KeyManager instead. `keys` and `stage`
// must be set before BuildStage, and `canvas` before the widget steps.
struct Room {
  KeyManager* keys = nullptr;
  Transform* stage = nullptr;
  Transform* canvas = nullptr;
  PartBuilder parts;
};

void BuildStage(Room& room) {
  auto* camera = GameObject::Create("StageCamera", room.stage)->AddComponent<Camera>();
  camera->depth = 10.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackdrop;
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = 1.0f;
  // That is 30 m, enough for the chests at 10 m and far short of the courses.
  camera->farClipPlane = kChestDistance * 3.0f;

  // Three shelves under the rows of chests, and the chests on them.
  GameObject* chests = GameObject::Create("Chests", room.stage);
  auto* pop = chests->AddComponent<Animator>();
  pop->SetController(OneClip("Chests", PopClip("ChestParentAnim", "", 0.5f, false)));
  room.keys->KeyPanel = pop;
  for (int row = 0; row < 3; ++row) {
    // The shelf sits about 0.4 m below the centres of its chests. Subtracting the negative z puts
    // it 0.3 m farther from the camera.
    const Vector3 at = StagePoint({0.0f, kRowY[row]}) - Vector3(0.0f, ChestRoomArt::kHeight * 0.55f, -0.3f);
    room.parts.Box("Shelf" + std::to_string(row), chests->transform(), {4.0f, 0.12f, 1.4f}, at, kShelf);
  }
  for (int i = 0; i < KeyManager::kChests; ++i) {
    // The closed chest and its opening hang under this one pivot, so both share the same place and
    // lean and either can be shown without the other.
    Transform* place = PartBuilder::Pivot("Chest" + std::to_string(i), chests->transform(), StagePoint(ChestCanvasPosition(i)), {kChestLean, 0.0f, 0.0f});
    Transform* closed = PartBuilder::Pivot("Closed", place, Vector3::zero());
    ChestRoomArt::Chest(closed, room.parts, false);
    room.keys->ChestIconParents.push_back(closed->gameObject());

    // The opening: the open chest with its lid flying up, coins bursting out and sparkles.
    GameObject* opening = GameObject::Create("Opening", place);
    // The seed differs per chest and per effect: chest 4 uses 104 for its coins and 204 for its
    // sparkles.
    ParticleSystem* coins = Burst(opening, 22, 3.0f, 5.5f, 0.16f, Color::FromBytes(255, 210, 50), Color::FromBytes(240, 160, 20), 1.2f, 100 + static_cast<uint32_t>(i));
    coins->transform()->SetLocalPosition({0.0f, ChestRoomArt::kHeight * 0.2f, 0.0f});
    Transform* open = PartBuilder::Pivot("Open", opening->transform(), Vector3::zero());
    ChestRoomArt::Chest(open, room.parts, true);
    // The animator sits on the direct parent of the hinge, because the clip's path starts from the
    // animator's own object.
    open->gameObject()->AddComponent<Animator>()->SetController(LidController());
    GameObject* sparkle = GameObject::Create("Sparkle", opening->transform());
    sparkle->transform()->SetLocalPosition({0.0f, ChestRoomArt::kHeight * 0.3f, 0.0f});
    ParticleSystem* stars = Burst(sparkle, 16, 1.0f, 2.5f, 0.09f, Color::white(), Color::FromBytes(255, 240, 150), 0.0f, 200 + static_cast<uint32_t>(i));
    // Unlike the coins, the sparkles spread in all directions, live shorter and shrink to a tenth
    // of their size.
    stars->coneAngle = 180.0f;
    stars->startLifetime = 0.7f;
    stars->endSizeScale = 0.1f;
    opening->SetActive(false);
    // The coin system sits on the "Opening" object itself, so activating its game object also
    // brings up the open chest and the sparkles.
    room.keys->ChestAnims.push_back(coins);
  }
}

Image* Picture(const std::string& name, Transform* parent, const Vector2& at, const Vector2& size, const Sprite* sprite, const Color& color = Color::white()) {
  return CanvasWidgets::AddImage(RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, at, size), sprite, color);
}

Text* Label(const std::string& name, Transform* parent, const Vector2& at, const Vector2& size, const std::string& text, int fontSize) {
  return CanvasWidgets::AddText(RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, at, size), text, fontSize);
}

// A pressable area (`face` nullptr: invisible) that runs `onClick`.
RectTransform* Pressable(const std::string& name, Transform* parent, const Vector2& at, const Vector2& size, const Color& face, std::function<void()> onClick) {
  RectTransform* rt = RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, at, size);
  Image* image = CanvasWidgets::AddImage(rt, Sprites::Get("button"), face, Image::Type::Sliced);
  // AddImage makes pictures that ignore presses, so this has to be turned on. The chest buttons
  // rely on it with a face of zero alpha.
  image->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  button->onClick.push_back(std::move(onClick));
  return rt;
}

void BuildBanner(Room& room) {
  RectTransform* banner = RectTransform::CreateAnchored("Banner", room.canvas, {0.5f, 0.5f}, {0.0f, kBannerY}, {900, 330});
  auto* animator = banner->gameObject()->AddComponent<Animator>();
  animator->SetController(OneClip("Banner", PopClip("BannerAnim", "", 0.45f, true)));
  room.keys->BannerAnimator = animator;
  // Created ahead of the ribbon and the prizes, so that these lie over it as later siblings.
  Image* rays = Picture("Rays", banner->transform(), {0.0f, 40.0f}, {420, 420}, ChestRoomArt::Rays());
  rays->gameObject()->AddComponent<Animator>()->SetController(GlowController());
  RectTransform* ribbon = RectTransform::CreateAnchored("Ribbon", banner->transform(), {0.5f, 0.5f}, {0.0f, -110.0f}, {760, 150});
  CanvasWidgets::AddImage(ribbon, ResultArt::Ribbon(), kPurple, Image::Type::Sliced);
  Label("Caption", ribbon->transform(), {0.0f, 8.0f}, {640, 110}, "BEST PRIZE", 72);

  // The coin pile and the skin picture below share the spot at height 60. They are handed over
  // separately, so that either can be shown alone.
  RectTransform* money = RectTransform::CreateAnchored("BestPrizeMoney", banner->transform(), {0.5f, 0.5f}, {0.0f, 60.0f}, {240, 240});
  CanvasWidgets::AddImage(money, ChestRoomArt::CoinPile(), Color::white());
  room.keys->BestPrizeMoneyParent = money->gameObject();
  room.keys->BestPrizeThemeParent = Picture("BestPrizeTheme", banner->transform(), {0.0f, 60.0f}, {230, 230}, Sprites::Get("hanger"));
  room.keys->MoneyIcon = Sprites::Get("coin");
  // The banner's pile becomes entry 0 of MoneyImgs. BuildChestWidgets appends the chest coins
  // afterwards, so chest i's coin is entry i + 1.
  room.keys->MoneyImgs.push_back(money->gameObject()->GetComponent<Image>());
}

void BuildChestWidgets(Room& room) {
  const Ref<KeyManager> keys(room.keys);
  for (int i = 0; i < KeyManager::kChests; ++i) {
    const Vector2 at = ChestCanvasPosition(i);
    // At 260 by 250 the areas stay inside the grid of 290 by 285, leaving gaps of 30 and 35 units,
    // so neighbouring chests never share a press.
    Pressable("ChestButton" + std::to_string(i), room.canvas, at, {260, 250}, Color(1, 1, 1, 0), [keys, i] {
      if (keys) keys->SelectChest(i);
    });
    // Placed 110 units above the chest's centre: for chest 0 at (-290, 205) that is (-290, 315).
    RectTransform* money = RectTransform::CreateAnchored("ChestMoney" + std::to_string(i), room.canvas, {0.5f, 0.5f}, at + Vector2(0.0f, 110.0f), {250, 90});
    room.keys->ChestMoneyParents.push_back(money->gameObject());
    Image* coin = Picture("Coin", money->transform(), {-70.0f, 0.0f}, {76, 76}, Sprites::Get("coin"));
    room.keys->MoneyImgs.push_back(coin);
    room.keys->ChestTexts.push_back(Label("Amount", money->transform(), {40.0f, 2.0f}, {150, 80}, "0", 64));
    money->gameObject()->SetActive(false);

    // The skin display is the prize's icon, ringed by rays that pulse.
    Image* theme = Picture("ChestTheme" + std::to_string(i), room.canvas, at + Vector2(0.0f, 80.0f), {190, 190}, Sprites::Get("hanger"));
    // As a child of the icon the ring appears and disappears with it. It is 400 wide around an
    // icon of 190, and its clear middle leaves the icon visible.
    Picture("Rays", theme->transform(), Vector2::zero(), {400, 400}, ChestRoomArt::Rays())->gameObject()->AddComponent<Animator>()->SetController(GlowController());
    room.keys->ChestThemeParents.push_back(theme);
    theme->gameObject()->SetActive(false);
  }
}

void BuildKeysAndButtons(Room& room, UIManager& ui) {
  const Ref<KeyManager> keys(room.keys);
  RectTransform* row = RectTransform::CreateAnchored("Keys", room.canvas, {0.5f, 0.5f}, {0.0f, kKeyRowY}, {560, 150});
  CanvasWidgets::AddImage(row, Sprites::Get("panel_small"), Color(0.05f, 0.02f, 0.15f, 0.45f), Image::Type::Sliced);
  room.keys->KeysIn3DUIParent = row->gameObject();
  // The key sprites and the 2D keys come from the UIManager, so the room's row uses the same key
  // pictures.
  room.keys->KeyActiveIcon = ui.key_Active;
  room.keys->KeyDeactiveIcon = ui.key_Inactive;
  room.keys->KeysIn2DUI = ui.keys;
  for (int i = 0; i < KeyManager::kKeys; ++i) {
    // The offset i - 1 puts keys 0, 1 and 2 at -150, 0 and 150. The row is centred only for three
    // keys.
    Image* key = Picture("Key" + std::to_string(i), row->transform(), {150.0f * static_cast<float>(i - 1), 0.0f}, {120, 120}, ui.key_Active);
    room.keys->KeysIn3DUI.push_back(key);
  }
  room.keys->KeyIcon = ui.key_Active;

  // Stands at the height of the key row, as does the CONTINUE button, so these are meant to take
  // turns in one place.
  RectTransform* get = Pressable("GetButton", room.canvas, {0.0f, kKeyRowY}, {640, 170}, kGreen, [keys] {
    if (keys) keys->OnGetButtonClick();
  });
  room.keys->VideoImgs.push_back(Picture("Video", get->transform(), {-230.0f, 4.0f}, {96, 96}, Sprites::Get("video")));
  room.keys->VideoIcon = Sprites::Get("video");
  Label("Caption", get->transform(), {10.0f, 6.0f}, {340, 120}, "GET +3", 72);
  room.keys->KeyImgs.push_back(Picture("Key", get->transform(), {215.0f, 4.0f}, {110, 110}, ui.key_Active));
  room.keys->GetButton = get->gameObject();

  RectTransform* no = Pressable("NoThanksButton", room.canvas, {0.0f, kButtonY}, {440, 110}, Color(0, 0, 0, 0.25f), [keys] {
    if (keys) keys->HideKeyPanel();
  });
  Label("Caption", no->transform(), {0.0f, 4.0f}, {400, 90}, "NO, THANKS", 52);
  room.keys->NoThanksButton = no->gameObject();
  no->gameObject()->GetComponent<Button>()->cancel = true;

  // Leaves the room by the same call as NO, THANKS, but with a larger face in the place of the
  // keys.
  RectTransform* done = Pressable("RealNoThanksButton", room.canvas, {0.0f, kKeyRowY}, {560, 160}, kBlue, [keys] {
    if (keys) keys->HideKeyPanel();
  });
  Label("Caption", done->transform(), {0.0f, 6.0f}, {480, 120}, "CONTINUE", 72);
  room.keys->RealNoThanksButton = done->gameObject();
  done->gameObject()->GetComponent<Button>()->cancel = true;
  // All three start hidden, so the key row is alone in its place when the room first opens.
  for (GameObject* go : {room.keys->GetButton, room.keys->NoThanksButton, room.keys->RealNoThanksButton}) go->SetActive(false);
}
}  // namespace

KeyManager* ChestRoomCanvas::Build(UIManager& ui, const SkinManager& wardrobe) {
  Room room;
  // The KeyManager gets an object of its own outside the room's root, so it stays active while the
  // room is hidden.
  room.keys = GameObject::Create("KeyManager")->AddComponent<KeyManager>();
  GameObject* root = GameObject::Create("ChestRoom");
  ui.keyManager_UI3D = root;
  // Both panels are the same root, so switching either one switches stage and canvas together.
  room.keys->KeyPanel3D = root;
  room.keys->KeyPanel2D = root;

  GameObject* stage = GameObject::Create("Stage", root->transform());
  stage->transform()->SetPosition(kStagePosition);
  room.stage = stage->transform();
  BuildStage(room);

  GameObject* canvas = GameObject::Create("ChestCanvas", root->transform());
  canvas->SetLayer(Layers::UI);
  auto* layer = canvas->AddComponent<Canvas>();
  layer->sortOrder = kSortOrder;
  // Matched to the height, as the stage's camera is, so the widgets stay over their chests.
  layer->matchWidthOrHeight = 1.0f;
  room.canvas = canvas->transform();
  // Must run before BuildChestWidgets, because the order of the entries in MoneyImgs depends on
  // it.
  BuildBanner(room);
  BuildChestWidgets(room);
  BuildKeysAndButtons(room, ui);

  // The wardrobe's pages, whose items the prizes are.
  for (const Skins& page : wardrobe.SkinIcons) room.keys->themeSets.push_back(ThemeSet{page.name, page.sprites});

  // The result panels draw over any 3D: they step aside while the room is shown.
  auto* cover = root->AddComponent<CoverWhileShown>();
  // Covers the parent of the success panel rather than the panel alone, so its siblings step aside
  // too. Without a success panel nothing is covered.
  if (ui.successPanel) cover->covered.emplace_back(ui.successPanel->transform()->parent()->gameObject());
  // Hidden only once everything below it has been built and wired.
  root->SetActive(false);
  return room.keys;
}
