#include "content/MainScene.h"

#include <filesystem>

#include "content/DeviceLayouts.h"
#include "content/GoldCanvas.h"
#include "content/HouseAdCanvas.h"
#include "content/HudCanvas.h"
#include "content/LevelScene.h"
#include "content/ResultCanvas.h"
#include "content/ToastCanvas.h"
#include "content/WardrobeCanvas.h"
#include "flow/DeveloperKeys.h"
#include "flow/GameManager.h"
#include "flow/LayoutFile.h"
#include "flow/LevelManager.h"
#include "flow/ProgressReport.h"
#include "platform/anim/Animator.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/ui/EventSystem.h"
#include "ui/InGameNotificationManager.h"
#include "services/AdManager.h"
#include "ui/LoadingScreen.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

bool MainScene::withDeveloperKeys = false;
int MainScene::chosenLayout = -1;

void MainScene::Build(SceneSteps&) {
  // The report reads each frame's state before GameManager handles it, so it goes first.
  GameObject::Create("ProgressReport")->AddComponent<ProgressReport>();
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  BuildLevelManager();
  UIManager* hud = HudCanvas::Build();
  ResultCanvas::Build(*hud);
  InGameNotificationManager* toasts = ToastCanvas::Build();
  UIGoldManager* gold = GoldCanvas::Build(hud->moneyText);
  SkinManager* wardrobe = WardrobeCanvas::Build(*hud, gold);
  // The skin reveal shows its skin on the wardrobe's stage.
  hud->SkinsArr = wardrobe->themeSkinArr;
  DeviceLayouts::Build(hud->feverBarParentAnimator->transform(), toasts->ContainerCanvas);
  BuildAds();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  if (withDeveloperKeys) GameObject::Create("DeveloperKeys")->AddComponent<DeveloperKeys>();
}

void MainScene::BuildLevelManager() {
  // Apart from the loading screen, whose hiding must not stop the loading routine.
  auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  LoadingScreen* screen = LoadingScreen::Build();
  levels->barFront = screen->barFront;
  levels->mainSceneElems = {screen->gameObject()};
  // When no level can be loaded, the player is told why where they look.
  levels->showError = [screen = Ref<LoadingScreen>(screen)](const std::string& why) {
    if (screen) screen->ShowError("The levels could not be loaded.\n" + why);
  };
  const std::string assets = AssetPaths::Root();
  if (assets.empty()) {
    std::vector<LayoutFile::Loaded> none(LayoutFile::kLayoutCount);
    for (LayoutFile::Loaded& layout : none) layout.error = "no assets folder beside the game (or in RUNAWAY_ASSETS_DIR)";
    levels->SetLayouts(std::move(none));
    return;
  }
  std::vector<LayoutFile::Loaded> layouts = LayoutFile::ReadEach(assets);
  // Sized from every layout found, a chosen one or not, so the scene is the same either way.
  LevelScene::SetPools(LayoutPools::Of(layouts));
  if (chosenLayout >= 0 && static_cast<size_t>(chosenLayout) < layouts.size()) {
    // Every queue position names the chosen layout, so it plays whoever plays and however
    // the level ends.
    const LayoutFile::Loaded chosen = layouts[static_cast<size_t>(chosenLayout)];
    for (LayoutFile::Loaded& layout : layouts) layout = chosen;
  } else if (chosenLayout >= 0) {
    Log::Error("No layout " + std::to_string(chosenLayout) + " among the " + std::to_string(layouts.size()) + " layouts; the queue plays.");
  }
  levels->SetLayouts(std::move(layouts));
}

void MainScene::BuildAds() {
  HouseAdVideo* video = HouseAdCanvas::Build();
  video->noFill = Settings::GetBool("ads.noFill", video->noFill);
  video->loadDelaySeconds = Settings::GetFloat("ads.loadDelaySeconds", video->loadDelaySeconds, 0.0f, 600.0f);
  video->videoSeconds = Settings::GetFloat("ads.videoSeconds", video->videoSeconds, 1.0f, 120.0f);
  auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
  ads->IOS_APP_KEY = Settings::GetString("ads.iosAppKey");
  ads->ANDROID_APP_KEY = Settings::GetString("ads.androidAppKey");
}

std::string MainScene::MissingAssets() {
  const std::string root = AssetPaths::Root();
  if (root.empty()) {
    std::string searched;
    for (const std::string& place : AssetPaths::Candidates()) searched += (searched.empty() ? "" : ", ") + place;
    return "no assets folder found (looked in " + searched + "; RUNAWAY_ASSETS_DIR names another)";
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return "the assets folder " + root + " (RUNAWAY_ASSETS_DIR) is not a folder";
  // The source assets/ folder lacks what the build makes and copies: it shows no chasers.
  for (const char* needed : {"anim/index.json", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(root) / needed, ec)) {
      return "the assets folder " + root + " has no " + needed + " (the build makes it: use the build's or the installed assets)";
    }
  }
  return {};
}

void MainScene::Register() {
  SceneManager::Register(kBuildIndex, "Main", Build);
  LevelScene::Register();
}
