#pragma once
// The rating-prompt plugin: initialised from its settings component, it keeps whether the
// player rated the game or refused for good, and shows its dialog on request unless a
// postponement still holds. An implementation keeps its flags on the device across runs.
#include "platform/core/Component.h"
#include "platform/sdk/InstalledSdk.h"

/// The plugin's settings, a component on the object of whoever starts the plugin.
class RatingPromptSettings : public Component {
 public:
  /// [Units: h, >= 0] the dialog stays away after the player chose "Later".
  int postponeCooldownHours = 22;
};

class RatingPromptSdk : public InstalledSdk<RatingPromptSdk> {
 public:
  virtual ~RatingPromptSdk() = default;

  virtual void Init(const RatingPromptSettings& settings) = 0;
  /// The player rated the game.
  virtual bool IsRated() const = 0;
  /// The player asked never to be asked again.
  virtual bool IsRejected() const = 0;
  /// Opens the dialog, unless it is open or a postponement still holds.
  virtual void Show() = 0;
};
