#pragma once
// The pending rewarded-video request, one for the whole game. Callers overwrite both fields
// right before every AdManager::ShowRewardedVideo; it is never cleared, so it always holds the
// last request.
#include <functional>

#include "services/AdType.h"

class Reward {
 public:
  static AdType type;
  /// What a watched video of a paying type runs.
  static std::function<void()> callback;
};
