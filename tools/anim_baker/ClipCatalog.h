#pragma once
// The clips the baker samples, as functions of time per body plan. Every clip loops: a
// chaser's clock runs on across state switches, so a clip that held its end would freeze.
#include <vector>

#include "CreatureModel.h"
#include "ProceduralClip.h"

class ClipCatalog {
 public:
  static constexpr int kFps = 30;
  /// One clip per chaser state, in state order: Falling, Jump, Crawl, Run, Idle.
  static std::vector<ProceduralClip> ChaserClips(const CreatureModel& model);
  /// Idle and Cheer for background crowds; Cheer sways the whole body by root motion.
  static std::vector<ProceduralClip> SpectatorClips(const CreatureModel& model);
};
