#pragma once
// The rating prompt: configures the rating plugin at start-up, and shows its dialog once the
// player has reached the level of RateboxAppearLevel, unless the dialog was answered for good
// (rated or refused). The plugin keeps its own cool-down after "Later".
#include "platform/core/Behaviour.h"

class RatingPromptSettings;

class RateboxManager : public Behaviour {
 public:
  /// The one live manager.
  static RateboxManager* instance;
  /// The plugin's settings, found on this manager's object at Init.
  RatingPromptSettings* ayarlar = nullptr;
  /// First level number, counted from 1, at which the dialog may appear (stored setting).
  int RateboxAppearLevel = 5;
  /// [Units: h] the dialog stays away after "Later" (stored setting).
  int RateboxLaterHourCount = 22;

  ~RateboxManager() override;
  /// Becomes the instance (a later duplicate destroys itself) and survives scene loads.
  void Awake() override;
  /// Reads the stored settings and starts the plugin with them. Once, at start-up.
  void Init();
  /// Shows the dialog if it is due: not answered for good, and the level reached.
  void Show();
  /// Reads RateboxAppearLevel again.
  void RefreshValues();
};
