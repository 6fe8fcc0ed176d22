#pragma once
// The game-analytics SDK: initialisation and progression events.
#include <string>

#include "platform/sdk/InstalledSdk.h"

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };

class GameAnalyticsSdk : public InstalledSdk<GameAnalyticsSdk> {
 public:
  virtual ~GameAnalyticsSdk() = default;

  virtual void Initialize() = 0;
  /// A progression event over two levels of progression ("world_1", "level_3"), with a score.
  virtual void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01, const std::string& progression02,
                                   int score) = 0;
};
