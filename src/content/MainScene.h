#pragma once
// The main scene (build index 0): the managers that live for the whole run of the game.
#include <string>

#include "platform/core/Scene.h"

class HouseAdScreen;
class UIManager;

class MainScene {
 public:
  static constexpr int kBuildIndex = 0;
  /// Adds the developer keys (scripted runs only: tests and tools, never a player's game).
  static bool withDeveloperKeys;
  /// The layout every level plays, whatever the queue says [-1: the queue] [Limit: below the
  /// number of layouts].
  static int chosenLayout;

  static void Build(SceneSteps& steps);
  /// What the game cannot start without and does not find among the assets (no assets folder,
  /// no baked animations, no fonts), or empty. Broken layouts are the level manager's to report.
  static std::string MissingAssets();
  /// Registers the builder under build index 0, and the level scene's under 1.
  static void Register();
  /// The desktop's analytics SDKs, sharing one event log in the data folder, and the managers
  /// that report through them, with their keys from the settings.
  static void BuildAnalytics();

 private:
  /// The level manager with its loading screen and the layouts.
  static void BuildLevelManager();
  /// The house ads' screen and SDK, and the ad manager, set up from the settings. Returns the
  /// screen.
  static HouseAdScreen* BuildAds();
  /// The rating dialog and its manager, asked when the success panel appears; the desktop's
  /// notifications and the reminders' manager.
  static void BuildReminders(UIManager& hud);
};
