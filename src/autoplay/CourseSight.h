#pragma once
// What a player watching the course makes of it: the turning traps by their arms, the blades
// and balls where they will be when the runner passes them, the chasers awake and the key.
// Given a camera, it knows only what that camera shows: a trap or chaser off the screen (behind
// the view, beside it, past its far plane) is not there for it.
#include <unordered_map>
#include <vector>

#include "autoplay/LaneChooser.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Agent;
class Camera;
class KeyCollect;
class Player;

class CourseSight {
 public:
  /// Only what this camera shows counts [nullptr: everything on the course].
  const Camera* camera = nullptr;
  /// Blades and balls this far ahead are forecast [Units: m].
  float lookAhead = 10.0f;

  /// Forgets the last level's traps and takes this level's runner, chasers and key.
  void Begin(Player* runner, std::vector<Ref<Agent>> chasers, KeyCollect* key);

  std::vector<LaneSweep> Sweeps() const;
  /// Blades and balls where they will be when the runner passes them.
  std::vector<LaneHazard> Traps();
  std::vector<LaneHazard> Chasers() const;
  /// The level's key while it can still be taken.
  std::vector<LaneHazard> Keys() const;

  /// True when `world` is inside the camera's view: in front of it, within its picture and
  /// its far plane (always, without a camera).
  bool Sees(const Vector3& world) const;

 private:
  void Blades(std::vector<LaneHazard>& out);
  void Swings(std::vector<LaneHazard>& out);
  /// When the runner will draw level with `z`, and a moment either side: parts that are only
  /// in the way part of the time must be clear then. Empty when `z` is passed or far ahead.
  std::vector<float> PassingTimes(float z) const;

  Ref<Player> runner_;
  std::vector<Ref<Agent>> chasers_;
  Ref<KeyCollect> key_;
  /// Each moving trap part's last seen height or angle, to tell which way it is going.
  std::unordered_map<const void*, float> lastSeen_;
};
