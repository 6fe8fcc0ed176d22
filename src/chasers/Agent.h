#pragma once
// A chaser: waits until the run has started and an activation zone releases it, then steers its
// navigation agent toward the runner every physics step, jumps gaps, climbs down from roofs,
// falls off the course, tumbles as a ragdoll and catches the runner. It shows one of six models,
// chosen by the hardness of its tuning.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "gpuanim/AgentStates.h"
#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "shared/AgentObjectData.h"
#include "shared/CapturableAgent.h"

class Animator;
class Collider;
class GPUAnimComplexPlayer;
class NavMeshAgent;
class Renderer;
class Rigidbody;
struct RaycastHit;

class Agent : public Behaviour, public CapturableAgent {
 public:
  /// The runner's object; its position is the chase target.
  Ref<GameObject> player;
  /// Tuning; set by level assembly through GetObjectData before the chaser is activated.
  std::shared_ptr<const AgentObjectData> objectData;
  /// Bones of the shown model's ragdoll, collected at start-up.
  std::vector<Rigidbody*> ragdollRgbd;
  /// The collider of each bone, parallel to ragdollRgbd.
  std::vector<Collider*> ragdollCollider;
  /// Per hardness level: the bone root of that model's ragdoll.
  std::vector<GameObject*> ragdollParents;
  /// Base duration of every smooth move [Units: s] [Limit: > 0].
  float AnimTime = 0.5f;
  /// True until SetAgentActiveToFollow releases the chaser.
  bool isPassive = true;
  /// Factor on ground-ray directions; only its sign matters [Limit: != 0].
  float groundCjeclRayDistanceMultiplayer = 1.0f;
  /// The lane band: inside it the chaser keeps its own x [Units: m, world x].
  float minXPos = -2.0f;
  float maxXPos = 2.0f;
  /// Not read by any behaviour [Units: m, world y].
  float groundMinY = 0.0f;
  /// Above this height, over anything but a "Platform", the chaser climbs down [Units: m, world y].
  float groundMaxY = 2.0f;
  /// In a jump, climb-down, fall or ragdoll: the chaser does not steer.
  bool isFallen = false;
  /// The run has started; cleared by SetToEat.
  bool isPlayerActive = false;
  /// The six models, indexed by AgentHardnessLevel.
  std::vector<GameObject*> charList;
  /// The own rigid body: kinematic until the chaser falls.
  Rigidbody* rgbd = nullptr;
  NavMeshAgent* agent = nullptr;
  /// The shown model's animation controller, when it has one; nothing drives it.
  Animator* agentAnimator = nullptr;
  /// Receives the chaser's colour.
  Renderer* skin = nullptr;
  /// The shown model's baked-animation player; receives every animation state.
  GPUAnimComplexPlayer* myAnimationPlayer = nullptr;
  /// Shader property id of "_Color".
  static int shaderPropertyId;

  /// The tuning asset, read and written.
  std::shared_ptr<const AgentObjectData>& GetObjectData() { return objectData; }
  const std::shared_ptr<const AgentObjectData>& GetObjectData() const override { return objectData; }
  /// The colour overrides, created on first use.
  MaterialPropertyBlock& MPB();

  void Start() override;
  void FixedUpdate() override;

  /// Releases an armed chaser; before the run has started it stays passive.
  void SetAgentActiveToFollow();
  /// Sends the chaser straight at the runner, outside the per-step chase.
  void SetToEat();
  /// Keeps the own lane inside the band, else heads at the runner.
  void SetDestinationTowardsPlayer();
  /// Shows the model of the tuning's hardness and collects its ragdoll.
  void OpenCharacter();
  void SetCharColor();
  /// Reachable from event lists; a won level changes nothing for a chaser.
  void GameSuccess() {}
  /// Drops by gravity with the Jump animation.
  void SetFallen();
  /// Drops by gravity with the Falling animation; removed below height -10.
  void FallToVoid();
  /// On: models hidden, ragdoll tumbling, chaser removed 3 s later. Off: ragdoll stowed.
  void SetRagdollStatus(bool isActive);
  /// Stands still for `seconds` of game time, and cannot catch the runner meanwhile.
  void Daze(float seconds);
  bool IsDazed() const;

 private:
  bool CheckIsCloseToPlayer();
  static float FastDistanceCheck(const Vector3& A, const Vector3& B);

  Ray GroundCheckRay() const;
  std::array<Ray, 4> GroundCheckRay_Giant() const;
  bool isNoJump() const;
  void CalculateOnDown();
  void AttemptJump();
  void ClimbDown(const RaycastHit& hit);
  Routine SmoothMove(Vector3 jumpPos, float addedTime, std::function<void()> action);
  void FillCharRagdoll(GameObject* child);
  Routine DieAfterRagdoll(float waitSec);

  /// A ray whose direction is scaled by groundCjeclRayDistanceMultiplayer, then normalised.
  Ray GroundRay(const Vector3& origin, const Vector3& direction) const;
  /// Ends a move without navigation: exactly on the target, steering again.
  void Land(const Vector3& target);
  void SetAnimation(AgentStates state);
  bool IsGiant() const;
  Vector3 PlayerPosition() const;
  static bool LevelEnded();

  std::unique_ptr<MaterialPropertyBlock> mPB;
  /// Dazed until then [Units: s of game time].
  double dazedUntil_ = -1.0;
};
