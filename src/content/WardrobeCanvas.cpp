/*
 * Builds the wardrobe: a SkinManager, a 2D canvas with a bottom sheet of tabs, item slots and
 * buttons, and a 3D stage with its own camera that previews the selected skin or theme. The
 * builders fill the manager's fields, and presses come back to it through a tested Ref. The order
 * in Build matters: the manager's colours are read while the tabs and slots are made, and the
 * panel must exist before the stage, whose camera is framed between two of the panel's rects.
 * Everything but the manager's own object ends up hidden.
 */
#include "content/WardrobeCanvas.h"

#include <functional>
#include <string>

#include "content/CanvasWidgets.h"
#include "content/WardrobeArt.h"
#include "content/course/ThemeTextures.h"
#include "content/runner/PartBuilder.h"
#include "content/runner/RunnerSkins.h"
#include "persistence/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "ui/SkinManager.h"
#include "ui/StageFraming.h"
#include "ui/StageTurntable.h"
#include "ui/UIManager.h"

// The slots are counted with LevelData's number, while the portraits and models are counted with
// RunnerSkins'. An item index has to mean the same thing in both, so a skin or theme added on one
// side alone stops the build here.
static_assert(RunnerSkins::kCount == LevelData::kSkinCount);
static_assert(ThemeTextures::kCount == LevelData::kThemeCount);

namespace {
// The bottom sheet, its grid of slots and its buttons [Units: canvas units].
constexpr float kSheetWidth = 940.0f;
// Heights inside the sheet are measured from its centre, so they run from -410 to 410.
constexpr float kSheetHeight = 820.0f;
constexpr int kColumns = 4;
constexpr float kSlot = 184.0f;
constexpr float kSlotPitch = 204.0f;
// Leaves room for two rows. They sit at 235 and 31, and the second ends at -61, above the buttons'
// top at -180 + 85 = -95. A third row would be centred at -173, on the buttons, so more than eight
// items need a new layout.
constexpr float kFirstRowY = 235.0f;
constexpr float kButtonRowY = -180.0f;
// At 215 either side of the middle, two buttons of this width leave a 20 unit gap and reach 420,
// inside the sheet's half width of 470.
constexpr Vector2 kButtonSize{410.0f, 170.0f};
// The stage: the camera's view, and the height of the podium with a runner on it [Units: m,
// degrees].
constexpr float kFieldOfView = 38.0f;
constexpr float kSubjectHeight = 2.5f;
constexpr float kPodiumHeight = 0.3f;
constexpr float kOutlineWidth = 0.04f;

const Color kSheet = Color::FromBytes(246, 244, 255);
const Color kInk = Color::FromBytes(70, 60, 120);
const Color kGreen = Color::FromBytes(70, 200, 90);
const Color kBlue = Color::FromBytes(70, 150, 240);
const Color kRed = Color::FromBytes(235, 70, 80);
const Color kGold = Color::FromBytes(255, 190, 30);
const Color kStageSky = Color::FromBytes(120, 104, 200);

// Puts the image, the raycast target and the Button on the one rect it is given, so the whole rect
// takes the press. The image is set to Sliced; a caller that wants another type changes it on the
// returned image.
Image* Pressable(RectTransform* rt, const Sprite* sprite, const Color& color, std::function<void()> onClick) {
  Image* image = CanvasWidgets::AddImage(rt, sprite, color, Image::Type::Sliced);
  image->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  button->onClick.push_back(std::move(onClick));
  return image;
}

// A raised face under a soft shadow; returns the face, which takes the press.
RectTransform* SheetButton(const std::string& name, Transform* parent, const Vector2& at, const Color& face, std::function<void()> onClick) {
  // The root groups shadow and face. Since the face is what comes back, the manager's button
  // fields are filled from its parent, so hiding a button hides its shadow too.
  RectTransform* root = RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, at, kButtonSize);
  RectTransform* shadow = RectTransform::CreateAnchored("Shadow", root->transform(), {0.5f, 0.5f}, {0, -10}, kButtonSize);
  CanvasWidgets::AddImage(shadow, Sprites::Get("button"), Color(0, 0, 0, 0.25f), Image::Type::Sliced);
  RectTransform* rt = RectTransform::CreateAnchored("Face", root->transform(), {0.5f, 0.5f}, Vector2::zero(), kButtonSize);
  Pressable(rt, Sprites::Get("button"), face, std::move(onClick));
  return rt;
}

// The price row of a button: a coin and the amount, under its caption. Returns the amount.
Text* Price(RectTransform* face, int coins) {
  // Sits in the lower half of the face, below the caption row at 40. The unlock button drops the
  // returned text, while the claim button keeps it in `VideoClaimText`.
  RectTransform* coin = RectTransform::CreateAnchored("Coin", face->transform(), {0.5f, 0.5f}, {-62, -36}, {72, 72});
  CanvasWidgets::AddImage(coin, Sprites::Get("coin"), Color::white());
  RectTransform* amount = RectTransform::CreateAnchored("Amount", face->transform(), {0.5f, 0.5f}, {40, -34}, {160, 80});
  return CanvasWidgets::AddText(amount, std::to_string(coins), 60);
}

void Caption(RectTransform* face, const std::string& text, float x) {
  RectTransform* rt = RectTransform::CreateAnchored("Caption", face->transform(), {0.5f, 0.5f}, {x, 40}, {340, 80});
  CanvasWidgets::AddText(rt, text, 54);
}

void BuildTabs(SkinManager& w, Transform* sheet) {
  const Ref<SkinManager> owner(&w);
  const char* captions[2] = {"RUNNERS", "PLATFORMS"};
  // The second tab has no named sprite: the null here makes the loop fall back to the first
  // theme's swatch.
  const Sprite* icons[2] = {Sprites::Get("hanger"), nullptr};
  for (int page = 0; page < 2; ++page) {
    const float x = (page == 0 ? -1.0f : 1.0f) * 215.0f;
    // Anchored to the sheet's top edge at height 0, so half of the 130 unit tab, 65, stands out
    // above the sheet.
    RectTransform* tab = RectTransform::CreateAnchored("Tab" + std::to_string(page), sheet, {0.5f, 1.0f}, {x, 0}, {400, 130});
    // `page` is captured by value, and the tabs are appended in the same order, so the number sent
    // to OnTabClick is also the tab's index in `TabButtons`. Both tabs start in the passive
    // colour.
    Pressable(tab, Sprites::Get("button"), w.TabPassiveColor, [owner, page] {
      if (owner) owner->OnTabClick(page);
    });
    RectTransform* icon = RectTransform::CreateAnchored("Icon", tab->transform(), {0.5f, 0.5f}, {-130, 4}, {84, 84});
    CanvasWidgets::AddImage(icon, icons[page] ? icons[page] : WardrobeArt::ThemeSwatch(0), Color::white());
    RectTransform* label = RectTransform::CreateAnchored("Caption", tab->transform(), {0.5f, 0.5f}, {40, 4}, {280, 90});
    CanvasWidgets::AddText(label, captions[page], 44);
    w.TabButtons.push_back(tab->gameObject());
  }
}

// One grid of slots serves both pages: each page draws its own icons into it.
void BuildSlots(SkinManager& w, Transform* sheet) {
  const Ref<SkinManager> owner(&w);
  std::vector<Image*> imgs, backs;
  for (int i = 0; i < LevelData::kSkinCount; ++i) {
    // Columns are centred on the sheet: four of them at a pitch of 204 give x of -306, -102, 102
    // and 306. Slot 5 is column 1 of row 1, so x is 204 * (1 - 1.5) = -102 and y is 235 - 204 =
    // 31.
    const float x = kSlotPitch * (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f);
    const float y = kFirstRowY - kSlotPitch * static_cast<float>(i / kColumns);
    RectTransform* back = RectTransform::CreateAnchored("Slot" + std::to_string(i), sheet, {0.5f, 0.5f}, {x, y}, {kSlot, kSlot});
    // The slot's number is captured by value and matches its place in `backs` and `imgs`, so the
    // index passed to OnClickItem addresses the same slot in both lists.
    backs.push_back(Pressable(back, Sprites::Get("panel_small"), w.ItemBackNormalColor, [owner, i] {
      if (owner) owner->OnClickItem(i);
    }));
    RectTransform* icon = RectTransform::CreateAnchored("Icon", back->transform(), {0.5f, 0.5f}, Vector2::zero(), {kSlot - 26, kSlot - 26});
    // Created without a sprite, since the icon depends on the page being shown.
    imgs.push_back(CanvasWidgets::AddImage(icon, nullptr, Color::white()));
  }
  // After the slots, so it draws over them.
  RectTransform* border = RectTransform::CreateAnchored("SelectedBorder", sheet, {0.5f, 0.5f}, Vector2::zero(), {kSlot + 30, kSlot + 30});
  // The frame is 30 larger than a slot, so it shows 15 beyond each side and stays inside the 20
  // unit gap between slots. It starts at the sheet's centre, not on a slot.
  CanvasWidgets::AddImage(border, WardrobeArt::Frame(), kGold, Image::Type::Sliced);
  w.SelectedBorder = border->gameObject();

  w.SkinIcons[SkinManager::kSkinPage].name = "Runners";
  w.SkinIcons[SkinManager::kThemePage].name = "Platforms";
  // Sprites are appended in index order, so sprite number i belongs to slot i.
  for (const Sprite* s : WardrobeArt::SkinPortraits()) w.SkinIcons[SkinManager::kSkinPage].sprites.push_back(s);
  for (const Sprite* s : WardrobeArt::ThemeSwatches()) w.SkinIcons[SkinManager::kThemePage].sprites.push_back(s);
  // Both pages hold pointers to the same widgets. What one page draws stays there until the other
  // overwrites it, so a change of page has to set every slot's icon and back again.
  for (Skins& page : w.SkinIcons) {
    page.imgs = imgs;
    page.backs = backs;
  }
}

void BuildButtons(SkinManager& w, Transform* sheet) {
  const Ref<SkinManager> owner(&w);
  RectTransform* unlock = SheetButton("UnlockButton", sheet, {-215, kButtonRowY}, kGreen, [owner] {
    if (owner) owner->OnUnlockClick();
  });
  w.UnlockButton = unlock->transform()->parent()->gameObject();
  Caption(unlock, "UNLOCK", 0);
  Price(unlock, LevelData::kUnlockPrice);

  RectTransform* claim = SheetButton("ClaimButton", sheet, {215, kButtonRowY}, kBlue, [owner] {
    if (owner) owner->OnClaimClick();
  });
  w.ClaimButton = claim->transform()->parent()->gameObject();
  // The badge shares the caption row, so "FREE" is laid out by hand in a 240 wide box shifted
  // right, instead of through Caption with its 340.
  RectTransform* badge = RectTransform::CreateAnchored("VideoBadge", claim->transform(), {0.5f, 0.5f}, {-118, 40}, {84, 84});
  CanvasWidgets::AddImage(badge, Sprites::Get("circle"), Color(0, 0, 0, 0.22f));
  RectTransform* video = RectTransform::CreateAnchored("Video", badge->transform(), {0.5f, 0.5f}, Vector2::zero(), {56, 56});
  CanvasWidgets::AddImage(video, Sprites::Get("video"), Color::white());
  RectTransform* free = RectTransform::CreateAnchored("Caption", claim->transform(), {0.5f, 0.5f}, {40, 40}, {240, 80});
  CanvasWidgets::AddText(free, "FREE", 54);
  w.VideoClaimText = Price(claim, SkinManager::kVideoClaimCoins);

  // Placed from the button row, so it follows if that moves. At -308 its top is at -278, just
  // under the buttons' shadows, which end at -275.
  RectTransform* hint = RectTransform::CreateAnchored("Hint", sheet, {0.5f, 0.5f}, {0, kButtonRowY - 128}, {860, 60});
  // The text gets its ink colour on the returned object; the colour passed to AddText is fully
  // transparent.
  CanvasWidgets::AddText(hint, "UNLOCK A RANDOM ITEM OF THIS PAGE", 36, Color(0, 0, 0, 0))->color = kInk;
}

// The parts of the panel the stage shows between.
struct StageBand {
  // Both are null until BuildPanel sets them, and they point into the panel, which owns the rects.
  // BuildStage passes them on to the camera's framing.
  RectTransform* above = nullptr;
  RectTransform* below = nullptr;
};

GameObject* BuildPanel(SkinManager& w, UIManager& ui, Transform* canvas, StageBand& band) {
  const Ref<SkinManager> owner(&w);
  RectTransform* panel = RectTransform::CreateStretched("WardrobePanel", canvas);
  RectTransform* title = RectTransform::CreateAnchored("Title", panel->transform(), {0.5f, 1.0f}, {0, -300}, {700, 110});
  CanvasWidgets::AddText(title, "WARDROBE", 84);
  band.above = title;
  RectTransform* close = RectTransform::CreateAnchored("CloseButton", panel->transform(), {1.0f, 1.0f}, {-110, -300}, {120, 120});
  Pressable(close, Sprites::Get("circle"), kRed, [owner] {
    // The close button drives the same manager as the sheet's buttons. Its circle is then set back
    // from Pressable's Sliced to Simple, so it is drawn as one picture.
    if (owner) owner->OnHideClick();
  })->type = Image::Type::Simple;
  RectTransform* cross = RectTransform::CreateAnchored("Cross", close->transform(), {0.5f, 0.5f}, Vector2::zero(), {64, 64});
  CanvasWidgets::AddImage(cross, Sprites::Get("cross"), Color::white());
  close->gameObject()->GetComponent<Button>()->cancel = true;

  // The centre lies 410 - 40 = 370 above the screen's bottom edge, so the lowest 40 units of the
  // sheet, with its bottom corners, are off the screen.
  RectTransform* sheet = RectTransform::CreateAnchored("Sheet", panel->transform(), {0.5f, 0.0f}, {0, kSheetHeight * 0.5f - 40.0f}, {kSheetWidth, kSheetHeight});
  RectTransform* shade = RectTransform::CreateAnchored("Shadow", sheet->transform(), {0.5f, 0.5f}, {0, 12}, {kSheetWidth + 16, kSheetHeight + 16});
  CanvasWidgets::AddImage(shade, Sprites::Get("panel"), Color(0, 0, 0, 0.25f), Image::Type::Sliced);
  RectTransform* back = RectTransform::CreateStretched("Back", sheet->transform());
  // The sheet takes the presses between its widgets.
  CanvasWidgets::AddImage(back, Sprites::Get("panel"), kSheet, Image::Type::Sliced)->raycastTarget = true;

  // The sheet with its tabs, which stand out over its top edge.
  band.below = RectTransform::CreateAnchored("StageFloor", sheet->transform(), {0.5f, 1.0f}, Vector2::zero(), {kSheetWidth, 130});
  // The StageFloor rect above has no image and only marks a height. Its 130 units match the tabs',
  // so its top edge lies level with theirs; change the two together, or the stage will be framed
  // against the wrong edge.
  BuildTabs(w, sheet->transform());
  BuildSlots(w, sheet->transform());
  BuildButtons(w, sheet->transform());
  ui.skinManager_UI2D = panel->gameObject();
  return panel->gameObject();
}

// Passing true includes inactive objects. The skin models are already switched off when this runs,
// and without it they would keep their shadow settings.
void QuietRenderers(GameObject* root) {
  // The stage stands far from the level's light's shadow map: it neither casts nor takes shadows.
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
  }
}

GameObject* BuildStage(SkinManager& w, const StageBand& band) {
  GameObject* stage = GameObject::Create("WardrobeStage");
  stage->transform()->SetPosition({0.0f, WardrobeCanvas::kStageHeight, 0.0f});
  PartBuilder parts;
  // The cylinder is placed by its centre, so half its height puts its underside at the stage's
  // origin and its top at 0.3, where the turntable starts.
  parts.Cylinder("Podium", stage->transform(), 1.25f, kPodiumHeight, {0.0f, kPodiumHeight * 0.5f, 0.0f}, Color::FromBytes(250, 250, 255));
  parts.Cylinder("PodiumRim", stage->transform(), 1.32f, 0.08f, {0.0f, 0.04f, 0.0f}, Color::FromBytes(255, 190, 60));

  // A small course tile on the podium, in the selected theme: the platform page's preview.
  Transform* turntable = PartBuilder::Pivot("Turntable", stage->transform(), {0.0f, kPodiumHeight, 0.0f});
  auto* swing = turntable->gameObject()->AddComponent<StageTurntable>();
  swing->centreYaw = 180.0f;  // faces the camera, which looks along +z
  GameObject* tile = GameObject::Create("ThemeTile", turntable);
  // The tile is 0.1 thick, so raising it by 0.05 rests it on the podium with its top at 0.1. The
  // models below are placed at that same 0.1 to stand on it; change the thickness and both heights
  // must follow.
  tile->transform()->SetLocalPosition({0.0f, 0.05f, 0.0f});
  auto* rend = tile->AddComponent<MeshRenderer>();
  rend->mesh = Primitives::Box({1.5f, 0.1f, 2.0f});
  rend->sharedMaterial = WardrobeArt::PlatformMaterial(Color::white());
  w.themePlatformRend = rend;

  // Set after the podium parts and before the models, because `parts` is reused: the podium is
  // built without this outline and the runners with it.
  parts.SetOutline(kOutlineWidth, Color::FromBytes(18, 14, 24));
  auto controller = RunnerSkins::Controller();
  for (int i = 0; i < RunnerSkins::kCount; ++i) {
    GameObject* model = RunnerSkins::Build(i, turntable, parts, controller);
    model->transform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
    // The models are all built up front and start hidden. They are appended in index order, so a
    // skin's number is its place in `themeSkinArr`, and they share one controller.
    model->SetActive(false);
    w.themeSkinArr.push_back(model);
  }
  // Has to come after the loop, so that the runners' renderers are found along with the podium's
  // and the tile's.
  QuietRenderers(stage);

  GameObject* cam = GameObject::Create("WardrobeCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->depth = 20.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = kStageSky;
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 60.0f;
  auto* framing = cam->AddComponent<StageFraming>();
  framing->above = band.above;
  framing->below = band.below;
  // The base is the podium's underside, so the 2.5 m subject height includes 0.3 of podium and 0.1
  // of tile, which leaves 2.1 for the runner.
  framing->subjectBase = stage->transform()->position();
  framing->subjectHeight = kSubjectHeight;
  // Called by hand once all the fields above are set, so the camera is already placed when it is
  // first shown. The object is switched off on the next line and would get no update of its own
  // until then.
  framing->LateUpdate();
  cam->SetActive(false);
  // The camera is not a child of the stage, so hiding the stage does not hide it: it is switched
  // off above and handed over separately.
  w.mainScreenCam = cam;
  return stage;
}
}  // namespace

SkinManager* WardrobeCanvas::Build(UIManager& ui, UIGoldManager* gold) {
  // The manager stays active, so it is found while its canvas is hidden.
  auto* w = GameObject::Create("SkinManager")->AddComponent<SkinManager>();
  GameObject* root = GameObject::Create("WardrobeCanvas");
  root->SetLayer(Layers::UI);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  w->sender = gold;
  // These have to be set before BuildPanel, which copies `TabPassiveColor` into the tabs and
  // `ItemBackNormalColor` into the slots as it creates them.
  w->TabActiveColor = Color::FromBytes(255, 165, 40);
  w->TabPassiveColor = Color::FromBytes(165, 155, 205);
  w->ItemPassiveColor = Color(0.16f, 0.14f, 0.3f, 0.9f);
  w->ItemBackSearchColor = Color::FromBytes(255, 214, 60);
  w->ItemBackNormalColor = Color::FromBytes(228, 224, 246);
  w->skinCanvas = root;
  StageBand band;
  w->SkinPanel = BuildPanel(*w, ui, root->transform(), band);
  // Needs the band that BuildPanel has just filled; called earlier, it would hand null rects to
  // the framing.
  w->SkinPanel3D = BuildStage(*w, band);
  ui.skinManager_UI3D = w->SkinPanel3D;
  // Two materials, since neighbouring course tiles alternate between a white and a slightly grey
  // tint.
  w->platformMat = WardrobeArt::PlatformMaterial(WardrobeArt::kPlatformTint);
  w->platformMaskMat = WardrobeArt::PlatformMaterial(WardrobeArt::kPlatformMaskTint);
  // The textures are moved out of the temporary array, so the manager takes over its references.
  // Their order is the theme index.
  for (std::shared_ptr<Texture2D>& t : ThemeTextures::BuildAll()) w->themeTextureArr.push_back(std::move(t));

  // The HUD's wardrobe button opens it.
  if (ui.inventory) {
    // The search includes inactive children, so a hidden HUD button is still wired. With no
    // inventory object, or no Button in it, the wardrobe is built all the same, just without this
    // way in.
    if (auto* button = ui.inventory->GetComponentInChildren<Button>(true)) {
      const Ref<UIManager> owner(&ui);
      button->onClick.push_back([owner] {
        if (owner) owner->OnShowInventoryDown();
      });
    }
  }
  // The panel is inside the canvas and the stage outside it, so each gets its own switch. Showing
  // the sheet takes both the canvas and the panel active; the stage and its camera are turned on
  // separately.
  w->SkinPanel->SetActive(false);
  w->SkinPanel3D->SetActive(false);
  root->SetActive(false);
  return w;
}
