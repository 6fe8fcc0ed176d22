/*
 * Moves one chaser each physics step, handing it to a scripted move or to gravity where navigation
 * cannot carry it. FixedUpdate casts rays at the ground and then picks a jump, a climb-down, a
 * fall, a dazed stop or a run toward the runner. Scripted moves share SmoothMove, which shifts the
 * transform over several frames and ends in Land, where steering resumes. A disabled agent and
 * isFallen are the two marks that keep the step from steering meanwhile. Start must have run
 * first, since it fetches the agent and the body the rest relies on.
 */
#include "chasers/Agent.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "framework/ColourPalette.h"
#include "gpuanim/GPUAnimComplexPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "runner/ImpactEffects.h"
#include "runner/Player.h"

// ChaserModelTint writes under this same id, so both tints address one shader property.
int Agent::shaderPropertyId = Shader::PropertyToID("_Color");

namespace {
// Below this height a chaser has left the course [Units: m, world y].
constexpr float kVoidHeight = -10.0f;
// Squared catch and "close" distances: 1.25 and 4 [Units: m²].
constexpr float kCatchDistanceSqr = 1.5625f;
constexpr float kCloseDistanceSqr = 16.0f;
// A climb-down lands at this height, whatever the ledge below [Units: m, world y].
constexpr float kClimbDownHeight = 1.538952f;
// A climb-down first steps this far ahead, then aims this far past the struck point [Units: m].
constexpr float kClimbDownStep = 2.0f;
constexpr float kClimbDownReach = 2.5f;
// Extra time of a climb-down over a jump [Units: s].
constexpr float kClimbDownAddedTime = 2.0f;
// How long a ragdoll tumbles before the chaser is removed [Units: s].
constexpr float kRagdollLifetime = 3.0f;
// Sideways offset of a jump's landing point, to spread a crowd [Units: m].
constexpr float kJumpSideOffset = 1.0f;

const std::string kDropName = "Drop";
const std::string kPlatformTag = "Platform";

// The list must not be empty. FillCharRagdoll stores the topmost bones first, so the first
// collider's parent is the entry in ragdollParents, and the parent of that is the object holding
// both the bones and the skin.
GameObject* RagdollRoot(const std::vector<Collider*>& colliders) {
  return colliders.front()->transform()->parent()->parent()->gameObject();
}
}  // namespace

MaterialPropertyBlock& Agent::MPB() {
  if (!mPB) mPB = std::make_unique<MaterialPropertyBlock>();
  return *mPB;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Agent::Start() {
  if (!objectData) {
    Log::Error("Agent " + gameObject()->name() + " has no AgentObjectData");
    // Later steps read objectData without checking it, so a chaser without tuning must not go on
    // to run them.
    SetEnabled(false);
    return;
  }
  ragdollRgbd.clear();
  ragdollCollider.clear();
  isPassive = true;
  isPlayerActive = false;
  OpenCharacter();
  if (!ragdollCollider.empty()) {
    // Runs before agent and rgbd are fetched, which works because the off path touches neither of
    // them.
    SetRagdollStatus(false);
    RagdollRoot(ragdollCollider)->SetActive(false);
  }
  SetCharColor();
  agent = GetComponent<NavMeshAgent>();
  rgbd = GetComponent<Rigidbody>();
  SetAnimation(AgentStates::Idle);
  agent->speed = static_cast<float>(objectData->AgentMovementSpeed);
}

// FillCharRagdoll appends, so the two ragdoll lists must be cleared before each call, as Start
// does.
void Agent::OpenCharacter() {
  for (GameObject* model : charList) model->SetActive(false);
  const auto i = static_cast<size_t>(objectData->agentHardness);
  // A negative hardness turns into a huge size_t and is rejected here too. On any rejected value
  // all models stay hidden and no bones are collected.
  if (i > static_cast<size_t>(AgentHardnessLevel::Giant) || i >= charList.size() || i >= ragdollParents.size()) return;
  GameObject* model = charList[i];
  myAnimationPlayer = model->GetComponentInChildren<GPUAnimComplexPlayer>(true);
  agentAnimator = model->GetComponentInChildren<Animator>(true);
  FillCharRagdoll(ragdollParents[i]);
  skin = ragdollParents[i]->transform()->parent()->GetChild(0)->gameObject()->GetComponent<Renderer>();
  model->SetActive(true);
}

void Agent::SetCharColor() {
  if (!skin) return;
  MPB().SetColor(shaderPropertyId, ColourPalette::Chaser(objectData->AgentColor));
  skin->SetPropertyBlock(MPB());
}

// ---------------------------------------------------------------------------------------------
// The chase

void Agent::FixedUpdate() {
  if (LevelEnded() || !isPlayerActive) return;

  // Left the course.
  if (transform()->position().y <= kVoidHeight) gameObject()->SetActive(false);
  // Comes after the height check, so that a falling chaser, which does nothing else in this step,
  // is still removed once it is low enough.
  if (isFallen || isPassive) return;

  // What lies below.
  RaycastHit hit;
  const bool grounded = Physics::Raycast(GroundCheckRay(), hit);
  // A jump does not set isFallen; it only disables the agent. A jumping chaser therefore fails
  // this test, goes to the else branch and returns there without being steered.
  if (grounded && agent->isActiveAndEnabled() && !IsGiant()) {
    const GameObject* ground = hit.collider->gameObject();
    if (ground->name() == kDropName) {
      CalculateOnDown();
      return;
    }
    // With groundMaxY at 2, a chaser at height 3.5 climbs down from a roof but runs on over a
    // "Platform"; at height 1.5 it runs on over either.
    if (transform()->position().y > groundMaxY && !ground->CompareTag(kPlatformTag)) {
      ClimbDown(hit);
      return;
    }
  } else {
    // Over nothing a chaser keeps its last destination; only a Giant falls for lack of ground.
    if (!IsGiant()) return;
    if (!isNoJump()) {
      FallToVoid();
      return;
    }
  }

  // Tested after the ground, so a dazed chaser over a drop still jumps, and before
  // CheckIsCloseToPlayer, which is where a catch is made.
  if (IsDazed()) {
    if (agent->enabled() && agent->isOnNavMesh()) agent->SetDestination(transform()->position());
    SetAnimation(AgentStates::Idle);
    return;
  }

  // Run.
  SetAnimation(AgentStates::Run);
  // This test has a side effect: it can end the level. After a catch it returns false, so the
  // lane-keeping branch sets the last destination.
  if (CheckIsCloseToPlayer()) {
    agent->SetDestination(PlayerPosition());
  } else {
    SetDestinationTowardsPlayer();
  }
}

// Dazes overlap instead of adding up. If a chaser is dazed until 12 s, Daze(1) at 10 s changes
// nothing, while Daze(3) at 10 s extends it to 13 s.
void Agent::Daze(float seconds) { dazedUntil_ = std::max(dazedUntil_, Time::time + seconds); }

bool Agent::IsDazed() const { return Time::time < dazedUntil_; }

void Agent::SetAgentActiveToFollow() {
  if (!isPlayerActive) return;
  // Sounds only on the change from waiting to released; a repeated call just refreshes the
  // destination.
  if (isPassive) AudioSystem::Cue("wake");
  isPassive = false;
  agent->SetDestination(PlayerPosition());
}

void Agent::SetToEat() {
  if (LevelEnded() || !gameObject()->activeInHierarchy()) return;
  // With this cleared FixedUpdate returns at once, so the destination set below is not replaced by
  // a lane-keeping one.
  isPlayerActive = false;
  // A jump, climb-down or fall may have left the agent switched off.
  if (!agent->enabled()) agent->SetEnabled(true);
  if (!agent->isOnNavMesh()) return;
  SetAnimation(AgentStates::Run);
  agent->SetDestination(PlayerPosition());
}

void Agent::SetDestinationTowardsPlayer() {
  if (!agent->enabled()) return;
  const float x = transform()->position().x;
  const Vector3 target = PlayerPosition();
  // Both ends count as inside. With a band of -2 to 2, a chaser at x 1.2 runs parallel to the
  // course toward the runner's z, while one at x 3 heads for the runner itself and so comes back
  // in.
  if (minXPos <= x && x <= maxXPos) {
    agent->SetDestination(Vector3(x, target.y, target.z));
  } else {
    agent->SetDestination(target);
  }
}

// Answers true only in the ring between catching and being close. At 3 m the square is 9, within
// 16, so the chaser aims straight at the runner; at 1 m the square is 1, within 1.5625, so the
// level fails and the answer is false.
bool Agent::CheckIsCloseToPlayer() {
  GameManager* gm = GameManager::Instance();
  if (!gm || LevelEnded()) return false;
  // A won level cannot be lost: the chasers keep running after the car, but cannot catch it.
  if (gm->playerController && (gm->playerController->isDead || gm->playerController->isWon)) return false;
  const float d2 = FastDistanceCheck(transform()->position(), PlayerPosition());
  if (d2 <= kCatchDistanceSqr) {
    if (gm->gameStates != GameStates::Success) {
      // While the state is Fail, LevelEnded holds and each chaser's next step returns before it
      // could catch again.
      gm->gameStates = GameStates::Fail;
      gm->SetAgentsToPlayer();
    }
    return false;
  }
  return d2 <= kCloseDistanceSqr;
}

// Returns the squared distance, which spares a root, so limits compared with it must be squared as
// well. Height counts: a chaser on a roof right above the runner is not close.
float Agent::FastDistanceCheck(const Vector3& A, const Vector3& B) {
  const float dx = B.x - A.x;
  const float dy = B.y - A.y;
  const float dz = B.z - A.z;
  return dx * dx + dy * dy + dz * dz;
}

// ---------------------------------------------------------------------------------------------
// Ground rays

Ray Agent::GroundRay(const Vector3& origin, const Vector3& direction) const {
  return Ray(origin, Vector3(direction * groundCjeclRayDistanceMultiplayer).normalized());
}

Ray Agent::GroundCheckRay() const { return GroundRay(transform()->position(), -transform()->up()); }

// One ray goes straight down; the other three start 2 m ahead and 1 m to either side and slant
// outward at 45 degrees. From a height of 1 m the front ray meets level ground 3 m ahead, so a
// Giant near an edge still finds support.
std::array<Ray, 4> Agent::GroundCheckRay_Giant() const {
  const Transform* t = transform();
  const Vector3 p = t->position();
  const Vector3 up = t->up();
  const Vector3 forward = t->forward();
  const Vector3 right = t->right();
  return {GroundRay(p, -up), GroundRay(p + 2.0f * forward, forward - up), GroundRay(p + right, right - up),
          GroundRay(p - right, -up - right)};
}

// True as soon as one ray meets anything not named "Drop". A Giant therefore falls only when all
// four rays find nothing or a drop.
bool Agent::isNoJump() const {
  for (const Ray& ray : GroundCheckRay_Giant()) {
    RaycastHit hit;
    if (Physics::Raycast(ray, hit) && hit.collider->gameObject()->name() != kDropName) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Moves without navigation

void Agent::CalculateOnDown() {
  if (!agent->isActiveAndEnabled()) return;
  SetAnimation(AgentStates::Jump);
  // Must come before AttemptJump, since each of its outcomes disables the agent.
  agent->SetDestination(transform()->position());
  AttemptJump();
}

// Jumps toward the platform nearest the runner among the colliders around the chaser. With nothing
// in reach, or with the runner beyond AgentFollowRadius, it falls instead.
void Agent::AttemptJump() {
  const Vector3 position = transform()->position();
  const std::vector<Collider*> around = Physics::OverlapSphere(position, static_cast<float>(objectData->AgentRadius));
  if (around.empty()) {
    FallToVoid();
    return;
  }
  const Vector3 runner = PlayerPosition();
  if (Vector3::Distance(position, runner) > static_cast<float>(objectData->AgentFollowRadius)) {
    FallToVoid();
    return;
  }

  // The platform nearest the runner, unless the first collider found is at least as near.
  Vector3 target = around.front()->transform()->position();
  float best = FastDistanceCheck(target, runner);
  for (const Collider* c : around) {
    const Vector3 candidate = c->transform()->position();
    const float d2 = FastDistanceCheck(candidate, runner);
    if (c->CompareTag(kPlatformTag) && d2 < best) {
      target = candidate;
      best = d2;
    }
  }

  agent->SetEnabled(false);
  // Keeping the chaser's own height makes the jump level and stops LookAt from tilting the body. A
  // platform at x 3 then gives a landing point at x 2 or x 4.
  target.y = position.y;
  target.x += Random::Range(0, 2) == 0 ? -kJumpSideOffset : kJumpSideOffset;
  transform()->LookAt(target);
  // The target is captured by value because the routine runs on after this function has returned.
  StartRoutine(SmoothMove(target, 0.0f, [this, target] { Land(target); }));
}

void Agent::ClimbDown(const RaycastHit& hit) {
  Transform* t = transform();
  // Copied before the body is turned face down, which would swing the forward axis toward the
  // ground.
  const Vector3 forward = t->forward();
  t->SetPosition(t->position() + kClimbDownStep * forward);
  isFallen = true;
  // Facing +z over a struck point at (0, 3, 50), the target is (0, 1.54, 52.5). The chaser has
  // already stepped from z 50 to 52, so it covers the last half metre while sinking.
  const Vector3 target(hit.point.x + kClimbDownReach * forward.x, kClimbDownHeight + kClimbDownReach * forward.y,
                       hit.point.z + kClimbDownReach * forward.z);
  agent->SetEnabled(false);
  SetAnimation(AgentStates::Crawl);
  // Face down, heading kept.
  t->SetEulerAngles(Vector3(90.0f, t->eulerAngles().y, 0.0f));
  StartRoutine(SmoothMove(target, kClimbDownAddedTime, [this, target] { Land(target); }));
}

// Moves in a straight line at constant speed. The parameters are taken by value because the
// routine outlives its caller.
Routine Agent::SmoothMove(Vector3 jumpPos, float addedTime, std::function<void()> action) {
  agent->SetEnabled(false);
  const Vector3 start = transform()->position();
  float elapsed = 0.0f;
  const float total = AnimTime + addedTime;
  while (elapsed <= total) {
    transform()->SetPosition(start + (jumpPos - start) * Mathf::Clamp01(elapsed / total));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  // The loop may stop short of the target. With a total of 0.5 s and frames of 0.2 s the last
  // position set is at 80 percent, and Land covers the rest.
  if (action) action();
}

void Agent::Land(const Vector3& target) {
  // Set before the agent is enabled, so that navigation takes over at the landing point.
  transform()->SetPosition(target);
  isFallen = false;
  agent->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Falls and ragdoll

void Agent::SetFallen() {
  isFallen = true;
  agent->SetEnabled(false);
  SetAnimation(AgentStates::Jump);
  rgbd->SetIsKinematic(false);
}

void Agent::FallToVoid() {
  // Navigation goes off before the body is freed, so that the two do not both move the chaser.
  agent->SetEnabled(false);
  rgbd->SetIsKinematic(false);
  isFallen = true;
  SetAnimation(AgentStates::Falling);
}

// Walks the bones depth first, parents before children. A bone without a Rigidbody is skipped
// together with everything below it, and a null root adds nothing.
void Agent::FillCharRagdoll(GameObject* child) {
  if (!child) return;
  for (Transform* bone : child->transform()->children()) {
    auto* body = bone->gameObject()->GetComponent<Rigidbody>();
    if (!body) continue;
    ragdollRgbd.push_back(body);
    ragdollCollider.push_back(bone->gameObject()->GetComponent<Collider>());
    FillCharRagdoll(bone->gameObject());
  }
}

// Switching off stows the bones but neither shows the models again nor clears isFallen.
void Agent::SetRagdollStatus(bool isActive) {
  if (isActive) {
    // ChaserKnockOutWatch recognises a ragdoll by isFallen together with all models hidden, so
    // this path has to set both.
    for (GameObject* model : charList) model->SetActive(false);
  }
  if (!ragdollCollider.empty()) RagdollRoot(ragdollCollider)->SetActive(isActive);
  for (Collider* c : ragdollCollider) c->SetEnabled(isActive);
  for (Rigidbody* body : ragdollRgbd) body->SetIsKinematic(!isActive);
  if (isActive) {
    // Read before isFallen is set below, so a chaser already falling or climbing goes down without
    // the effect.
    if (!isFallen) ImpactEffects::KnockOut(transform()->position() + Vector3(0.0f, 0.8f, 0.0f));
    // Traps and zones no longer see it.
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
    isFallen = true;
    agent->SetEnabled(false);
    StartRoutine(DieAfterRagdoll(kRagdollLifetime));
  }
}

Routine Agent::DieAfterRagdoll(float waitSec) {
  co_await Seconds{waitSec};
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void Agent::SetAnimation(AgentStates state) {
  if (myAnimationPlayer) myAnimationPlayer->SwichState(state);
}

bool Agent::IsGiant() const { return objectData->agentHardness == AgentHardnessLevel::Giant; }

// Reads player without a check, so it must be set before the chaser takes its first step.
Vector3 Agent::PlayerPosition() const { return player->transform()->position(); }

// Without a GameManager the level counts as still running.
bool Agent::LevelEnded() {
  const GameManager* gm = GameManager::Instance();
  return gm && (gm->gameStates == GameStates::Success || gm->gameStates == GameStates::Fail);
}
