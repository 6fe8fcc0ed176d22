/*
 * Assembles the game's long-lived objects, wires them to one another and can tell whether the
 * assets they need are there. Build is one straight sequence in which later steps take what
 * earlier ones returned: the HUD feeds the result, gold, wardrobe and reminder steps, and the ad
 * step yields the screen the pause canvas wants. Settings are copied into component fields during
 * that pass. The two static switches are read in the same pass, so they must be set before the
 * scene is built.
 */
#include "content/MainScene.h"

#include <filesystem>

#include "content/ChestRoomCanvas.h"
#include "content/DeviceLayouts.h"
#include "content/GoldCanvas.h"
#include "content/HouseAdCanvas.h"
#include "content/HudCanvas.h"
#include "content/PauseCanvas.h"
#include "content/LevelScene.h"
#include "content/RatingCanvas.h"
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
#include "platform/core/Time.h"
#include "platform/sdk/DesktopNotifications.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/HouseAdVideo.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalGameAnalytics.h"
#include "platform/sdk/LocalSocial.h"
#include "platform/sdk/RatingPromptSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "ui/InGameNotificationManager.h"
#include "services/AdManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"
#include "services/LocalNotiManager.h"
#include "services/RateboxManager.h"
#include "ui/LoadingScreen.h"
#include "ui/SkinManager.h"
#include "ui/UIManager.h"

bool MainScene::withDeveloperKeys = false;
int MainScene::chosenLayout = -1;

// The step list goes unused: the whole scene is built within this one call, so nothing here is
// spread over frames.
void MainScene::Build(SceneSteps&) {
  // The report reads each frame's state before GameManager handles it, so it goes first.
  GameObject::Create("ProgressReport")->AddComponent<ProgressReport>();
  // Before everything that reads keys (the run's start, the pause screen), so a key that moved
  // the focus or pressed a button does nothing else.
  GameObject::Create("FocusNavigator")->AddComponent<FocusNavigator>()->runTakesKeys = [] {
    // Looked up at each call, because the GameManager is created only after this navigator; until
    // it exists the answer is false.
    GameManager* game = GameManager::Instance();
    return game && game->gameStates == GameStates::Play;
  };
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  BuildLevelManager();
  // The HUD comes before the canvases below because they take it, or parts of it such as its money
  // text, as arguments.
  UIManager* hud = HudCanvas::Build();
  ResultCanvas::Build(*hud);
  InGameNotificationManager* toasts = ToastCanvas::Build();
  UIGoldManager* gold = GoldCanvas::Build(hud->moneyText);
  SkinManager* wardrobe = WardrobeCanvas::Build(*hud, gold);
  ChestRoomCanvas::Build(*hud, *wardrobe);
  // The skin reveal shows its skin on the wardrobe's stage.
  hud->SkinsArr = wardrobe->themeSkinArr;
  // Needs both the HUD's fever bar and the toast container, so it can't move above either of their
  // builds.
  DeviceLayouts::Build(hud->feverBarParentAnimator->transform(), toasts->ContainerCanvas);
  BuildAnalytics();
  // BuildAds runs first, as the argument, so the ad screen exists by the time the pause canvas
  // stores it.
  PauseCanvas::Build(BuildAds());
  BuildReminders(*hud);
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
    // A full-length list in which every entry carries the same reason, so the level manager still
    // gets kLayoutCount entries and can say why none is playable.
    std::vector<LayoutFile::Loaded> none(LayoutFile::kLayoutCount);
    for (LayoutFile::Loaded& layout : none) layout.error = "no assets folder beside the game (or in RUNAWAY_ASSETS_DIR)";
    levels->SetLayouts(std::move(none));
    return;
  }
  std::vector<LayoutFile::Loaded> layouts = LayoutFile::ReadEach(assets);
  // The test for a negative value must come before the cast: -1 turned into size_t would be a huge
  // number, not "no choice".
  if (chosenLayout >= 0 && static_cast<size_t>(chosenLayout) < layouts.size()) {
    // Every queue position names the chosen layout, so it plays whoever plays and however
    // the level ends.
    const LayoutFile::Loaded chosen = layouts[static_cast<size_t>(chosenLayout)];
    // With chosenLayout 2 and five layouts, entries 0 to 4 all become copies of entry 2. Its error
    // text is copied too, so a chosen layout that failed to load leaves no other to fall back on.
    for (LayoutFile::Loaded& layout : layouts) layout = chosen;
  } else if (chosenLayout >= 0) {
    // An index past the end is only logged; the layouts stay as read. With five layouts, 4 is the
    // last valid choice and 5 ends up here.
    Log::Error("No layout " + std::to_string(chosenLayout) + " among the " + std::to_string(layouts.size()) + " layouts; the queue plays.");
  }
  levels->SetLayouts(std::move(layouts));
}

HouseAdScreen* MainScene::BuildAds() {
  HouseAdVideo* video = HouseAdCanvas::Build();
  // The component's current value is passed as the fallback, so its defaults stay in one place, in
  // HouseAdVideo. The two last arguments of the float settings are their limits: 0 to 600 seconds
  // for the delay, 1 to 120 for the video.
  video->noFill = Settings::GetBool("ads.noFill", video->noFill);
  video->loadDelaySeconds = Settings::GetFloat("ads.loadDelaySeconds", video->loadDelaySeconds, 0.0f, 600.0f);
  video->videoSeconds = Settings::GetFloat("ads.videoSeconds", video->videoSeconds, 1.0f, 120.0f);
  auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
  // Assigned after AddComponent has returned, so code that runs inside that call can't see the
  // keys yet.
  ads->IOS_APP_KEY = Settings::GetString("ads.iosAppKey");
  ads->ANDROID_APP_KEY = Settings::GetString("ads.androidAppKey");
  return video->screen.get();
}

void MainScene::BuildAnalytics() {
  // Without a data folder (a test's bare engine) there is no event log and no remote
  // configuration: events are dropped and the fetch finds nothing configured.
  const std::filesystem::path folder = Application::persistentDataPath();
  // Stays null without a data folder. Otherwise the SDK components below share ownership, and the
  // log lives until the last of them lets go of it.
  std::shared_ptr<EventLog> log;
  GameObject* sdks = GameObject::Create("AnalyticsSdks");
  auto* analytics = sdks->AddComponent<LocalAnalytics>();
  if (!folder.empty()) {
    log = std::make_shared<EventLog>((folder / EventLog::kFileName).string());
    analytics->configFile = (folder / LocalAnalytics::kConfigFileName).string();
  }
  // Assigned even when null; a null log is how an SDK learns that there is nowhere to write.
  analytics->log = log;
  sdks->AddComponent<LocalAttribution>()->log = log;
  auto* social = sdks->AddComponent<LocalSocial>();
  social->log = log;
  social->appId = Settings::GetString("analytics.facebookAppId");
  auto* gameAnalytics = sdks->AddComponent<LocalGameAnalytics>();
  gameAnalytics->log = log;
  gameAnalytics->gameKey = Settings::GetString("analytics.gameAnalyticsKey");

  GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  auto* attribution = GameObject::Create("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
  attribution->devKey = Settings::GetString("analytics.appsFlyerDevKey");
  attribution->appId = Settings::GetString("analytics.appsFlyerAppId");
  GameObject::Create("FacebookManager")->AddComponent<FacebookManager>();
  GameObject::Create("GAManager")->AddComponent<GAManager>();
}

void MainScene::BuildReminders(UIManager& hud) {
  RatingCanvas::Build();
  GameObject* rating = GameObject::Create("RateboxManager");
  rating->AddComponent<RatingPromptSettings>();
  rating->AddComponent<RateboxManager>();
  // A won level is the moment to ask.
  hud.onSuccessPanelShown.push_back([] {
    // The instance is looked up when the panel appears rather than captured here, so the callback
    // holds no pointer that could go stale, and without a manager no question is asked.
    if (RateboxManager::instance) RateboxManager::instance->Show();
  });
  GameObject::Create("LocalNotifications")->AddComponent<DesktopNotifications>();
  GameObject::Create("LocalNotiManager")->AddComponent<LocalNotiManager>();
}

// Checks from the outside in and returns at the first failure, so the message names one problem
// even when several exist: no root, then a root that isn't a folder, then the first absent file.
std::string MainScene::MissingAssets() {
  const std::string root = AssetPaths::Root();
  if (root.empty()) {
    std::string searched;
    // The separator goes before each place but the first: "a" and "b" give "a, b".
    for (const std::string& place : AssetPaths::Candidates()) searched += (searched.empty() ? "" : ", ") + place;
    return "no assets folder found (looked in " + searched + "; RUNAWAY_ASSETS_DIR names another)";
  }
  std::error_code ec;
  // The error_code overloads don't throw; a path that can't be examined counts as absent and leads
  // to the message.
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
