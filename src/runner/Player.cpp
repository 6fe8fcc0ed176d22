#include "runner/Player.h"

#include <algorithm>

#include "course/FeverRushController.h"
#include "flow/GameManager.h"
#include "persistence/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "runner/BezierRoute.h"
#include "runner/ImpactEffects.h"

namespace {
// Share of the remaining distance closed per step or frame.
constexpr float kBodyZReturn = 0.0075f;
constexpr float kSteerFollow = 0.08f;
constexpr float kLeanFollow = 0.2f;
// Lean: degrees per metre of sideways travel between samples, the sample period in drag
// frames, and the decay of the target per frame.
constexpr float kLeanPerMetre = 15.0f / 0.9166667f;
constexpr float kLeanSampleFrames = 6.0f;
constexpr float kLeanDecay = 0.5f;
// The root's height on the course, where the bomb leap lands it [Units: m, world y].
constexpr float kLandingHeight = 2.0f;
// Knock-back: distance back and aside in the body's frame, and its length [Units: m, s].
constexpr float kKnockBack = 5.0f;
constexpr float kKnockAside = 2.0f;
constexpr float kKnockBackTime = 0.25f;
// The recovery's blink: the skin is shown and hidden in turn, each this long [Units: s].
constexpr float kBlinkHalfPeriod = 0.08f;
// The course's edge lies this far beyond the lane's, on either side of the centre line; a body
// this far below the root's running height has dropped off the course [Units: m].
constexpr float kCourseEdgeBeyondLane = 1.0f;
constexpr float kOffCourseDrop = 1.0f;
// Time between footsteps at a run [Units: s of game time].
constexpr float kStepPeriod = 0.27f;

void SetGameState(GameStates state) {
  if (GameManager* gm = GameManager::Instance()) gm->gameStates = state;
}
}  // namespace

void Player::Start() {
  isMoving = false;
  OpenCurrentPlayer();
  int_followIndex = 0;
  speed = 9.5f;
  isHit = false;
  isDead = false;
  isWon = false;
  recoverUntil = -1.0;
  knockedBackAt = -1.0;
}

void Player::FixedUpdate() {
  // Nothing brings a runner back from beside the course: the level would never end.
  if (runStarted && !isDead && !isWon && OffCourse()) FallOffCourse();
  if (!isMoving || isHit || isDead) return;
  Transform* root = transform();
  root->SetPosition(root->position() + root->forward() * speed * Time::fixedDeltaTime);
  Vector3 body = player->localPosition();
  if (body.z != 0.0f) player->SetLocalPosition(Vector3::Lerp(body, Vector3(body.x, body.y, 0.0f), kBodyZReturn));
}

void Player::Update() {
  if (!isMoving || isHit || isDead) return;
  stepClock += Time::deltaTime;
  if (stepClock >= kStepPeriod) {
    stepClock -= kStepPeriod;
    AudioSystem::Cue("footstep");
  }
  const bool pointerSteers = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
  if (Input::GetMouseButtonDown(0)) OnPress();
  if (Input::GetMouseButton(0)) Steer(Input::mousePosition().x - mouseOnInputDownPos.x);
  if (Input::GetMouseButtonUp(0)) player->SetLocalRotation(Quaternion::identity());
  // The finger wins: keys held under a drag would fight it for the body.
  if (pointerSteers) keysHeld = false;
  else SteerByKeys();
}

void Player::LateUpdate() {
  const bool out = Recovering() && !isDead && !isWon &&
                   static_cast<long long>((recoverUntil - Time::time) / kBlinkHalfPeriod) % 2 == 1;
  if (out == blinkedOut) return;
  blinkedOut = out;
  GameObject* skin = playerSkins.at(static_cast<size_t>(LevelData::selectedSkinIndex));
  for (Renderer* r : skin->GetComponentsInChildren<Renderer>()) r->SetEnabled(!out);
}

bool Player::SteerKeyDown() {
  return Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::A) ||
         Input::GetKeyDown(KeyCode::D) || Input::GetKeyDown(KeyCode::PadA);
}

void Player::OnPress() {
  BeginSteer();
  mouseOnInputDownPos = Input::mousePosition();
}

void Player::BeginSteer() {
  player_StartPos = player->localPosition();
  previousXPos = player_StartPos.x;
}

void Player::SteerByKeys() {
  const bool left = Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::A);
  const bool right = Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::D);
  const float stick = Input::GetStickX();
  const bool held = left || right || stick != 0.0f;
  if (held && !keysHeld) {
    // The first frame is the press: the drag starts from nothing, as a finger's does.
    BeginSteer();
    keyDragged = 0.0f;
  } else if (held) {
    const float push = std::clamp(static_cast<float>(right) - static_cast<float>(left) + stick, -1.0f, 1.0f);
    keyDragged += push * kKeyDragSpeed * Time::deltaTime;
  }
  if (held) Steer(keyDragged);
  else if (keysHeld) player->SetLocalRotation(Quaternion::identity());
  keysHeld = held;
}

void Player::Steer(float dragged) {
  float x = Mathf::Clamp(player_StartPos.x + dragged * (posXMin - posXMax) * -2.0f / inputSpeedDivider, posXMin, posXMax);
  countCheck += 1.0f;
  if (countCheck >= kLeanSampleFrames) {
    countCheck = 0.0f;
    yRot = (x - previousXPos) * kLeanPerMetre;
    previousXPos = x;
  }
  RotatePlayer();
  Vector3 body = player->localPosition();
  player->SetLocalPosition(Vector3::Lerp(body, Vector3(x, body.y, body.z), kSteerFollow));
}

void Player::RotatePlayer() {
  Vector3 e = player->localEulerAngles();
  if (e.y == 0.0f && yRot == 0.0f) return;
  if (yRot < 0.0f) yRot = std::min(yRot + kLeanDecay, 0.0f);
  else if (yRot > 0.0f) yRot = std::max(yRot - kLeanDecay, 0.0f);
  player->SetLocalRotation(Quaternion::Lerp(player->localRotation(), Quaternion::Euler(e.x, yRot, e.z), kLeanFollow));
}

void Player::SetRun() {
  isMoving = true;
  runStarted = true;
  SetCollider(true);
  if (animator_Player) animator_Player->Play("Run");
  if (feverRushController) feverRushController->OpenFeverBar();
  AudioSystem::Cue("tap");
  AudioSystem::CueMusicStart();
}

void Player::SetCollider(bool isActive) {
  if (auto* collider = transform()->GetChild(0)->gameObject()->GetComponent<Collider>()) collider->SetEnabled(isActive);
}

void Player::SetPlayerEaten() {
  if (isWon) return;
  // Every chaser that reaches the runner eats it; the moment is felt once.
  const bool caughtNow = !isDead;
  SetGameState(GameStates::Fail);
  isDead = true;
  if (particle_hit) particle_hit->Play();
  if (feverRushController) feverRushController->StopFeverRush();
  isMoving = false;
  if (animator_Player) animator_Player->SetTrigger("Dead");
  if (caughtNow) {
    ImpactEffects::Caught(player->position() + Vector3(0.0f, 1.0f, 0.0f));
    AudioSystem::CueMusicStop();
  }
}

void Player::SetBack(float) {
  isMoving = false;
  isHit = true;
  if (knockedBackAt < 0.0 || Time::time - knockedBackAt >= kForgivenAfter) recoverUntil = Time::time + kKnockBackTime + kRecoveryTime;
  knockedBackAt = Time::time;
  ImpactEffects::KnockBack(player->position() + Vector3(0.0f, 1.0f, 0.0f));
  // A push that would throw the body out of the lane goes to the other side: from anywhere in
  // a lane twice as wide as the push, one side has room.
  float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  Vector3 body = player->localPosition();
  const float aside = body.x + kKnockAside * side;
  if (aside < posXMin || aside > posXMax) side = -side;
  const float x = Mathf::Clamp(body.x + kKnockAside * side, posXMin, posXMax);
  const Vector3 landing(x, body.y, body.z - kKnockBack);
  thrownTo = player->parent() ? player->parent()->TransformPoint(landing) : landing;
  StartMotion(SmoothMove(player, landing, kKnockBackTime, [this] {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameStates == GameStates::Wait) {
      isMoving = true;
      isHit = false;
    }
  }));
  // A leap cut short would leave the runner running on in mid-air: the root comes down onto
  // the centre line below where it is, over the knock-back, rather than metres in one frame.
  if (leaping) {
    leaping = false;
    Transform* root = transform();
    const Vector3 below(0.0f, kLandingHeight, root->position().z);
    const Vector3 local = root->parent() ? root->parent()->InverseTransformPoint(below) : below;
    landingRoutine = StartRoutine(SmoothMove(root, local, kKnockBackTime, nullptr));
  }
}

void Player::ExplodeArea() {
  // The leap stops a knock-back in progress, and with it the knock-back's own ending.
  isHit = false;
  isMoving = false;
  if (animator_Player) animator_Player->SetTrigger("Jump");
  AudioSystem::Cue("whoosh");
  leaping = true;
  FollowRoute(Vector3(0.0f, 0.0f, explosionArea) + Vector3(0.0f, -1.0f, 0.0f), [this] {
    Land();
    isMoving = true;
  });
}

void Player::Land() {
  leaping = false;
  Transform* root = transform();
  root->SetPosition(Vector3(0.0f, kLandingHeight, root->position().z));
}

bool Player::OffCourse() const {
  const Vector3 at = player->position();
  return at.x < posXMin - kCourseEdgeBeyondLane || at.x > posXMax + kCourseEdgeBeyondLane || at.y < kLandingHeight - kOffCourseDrop;
}

void Player::FallOffCourse() {
  SetGameState(GameStates::Fail);
  isDead = true;
  if (feverRushController) feverRushController->StopFeverRush();
  isMoving = false;
  if (animator_Player) animator_Player->SetTrigger("Dead");
  AudioSystem::Cue("lose");
  AudioSystem::CueMusicStop();
}

void Player::PlayerToCarAnimation() {
  // A lost level stays lost.
  if (isDead) return;
  isWon = true;
  SetGameState(GameStates::Success);
  SetCollider(false);
  isMoving = false;
  if (feverRushController) feverRushController->StopFeverRush();
  ImpactEffects::Finish(player->position() + Vector3(0.0f, 3.0f, 2.0f));
  AudioSystem::CueMusicStop();
  StartMotion(SmoothMove(player, Vector3::zero(), 0.1f, [this] {
    player->SetLocalRotation(Quaternion::identity());
    if (animator_Player) animator_Player->SetTrigger("Car");
    AudioSystem::Cue("car");
    FollowRoute(Vector3(0.0f, 0.0f, explosionArea) + Vector3(0.0f, 2.0f, 0.0f), [this] {
      Transform* root = transform();
      StartRoutine(SmoothMove(root, root->localPosition() + Vector3(0.0f, -2.0f, 0.0f), 1.0f, nullptr));
      GameObject* skin = playerSkins.at(static_cast<size_t>(LevelData::selectedSkinIndex));
      StartRoutine(RotateTo(skin->transform(), Vector3(0.0f, -75.0f, 0.0f), 0.5f, [this] { isMoving = false; }));
    });
  }));
}

void Player::OpenCurrentPlayer() {
  for (GameObject* skin : playerSkins) skin->SetActive(false);
  GameObject* selected = playerSkins.at(static_cast<size_t>(LevelData::selectedSkinIndex));
  selected->SetActive(true);
  animator_Player = selected->GetComponent<Animator>();
}

void Player::StartMotion(Routine routine) {
  if (motionRoutine) StopRoutine(motionRoutine);
  if (landingRoutine) StopRoutine(landingRoutine);
  motionRoutine = StartRoutine(std::move(routine));
}

void Player::FollowRoute(const Vector3& offset, std::function<void()> then) {
  int_followIndex = 0;
  Vector3 from = transform()->position();
  bezierRoute->SetRouteStartPosition(from);
  bezierRoute->SetRouteFinalPosition(from + offset);
  routeArr = bezierRoute->GetMovePointsArray();
  StartMotion(PathFollower(routeArr[0], std::move(then)));
}

Routine Player::SmoothMove(Transform* t, Vector3 target, float duration, std::function<void()> then) {
  Vector3 start = t->localPosition();
  float elapsed = 0.0f;
  while (elapsed <= duration) {
    t->SetLocalPosition(Vector3::Lerp(start, target, Mathf::Clamp01(elapsed / duration)));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  t->SetLocalPosition(target);
  if (then) then();
}

Routine Player::PathFollower(Vector3 next, std::function<void()> then) {
  Transform* root = transform();
  Vector3 start = root->position();
  float elapsed = 0.0f;
  while (elapsed <= float_MovementTime) {
    root->SetPosition(Vector3::Lerp(start, next, Mathf::Clamp01(elapsed / float_MovementTime)));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  root->SetPosition(next);
  if (static_cast<size_t>(int_followIndex) + 1 < routeArr.size()) {
    ++int_followIndex;
    // The next segment replaces this one as the current motion; this one ends here.
    motionRoutine = StartRoutine(PathFollower(routeArr[static_cast<size_t>(int_followIndex)], std::move(then)));
  } else if (then) {
    then();
  }
}

Routine Player::RotateTo(Transform* t, Vector3 euler, float duration, std::function<void()> then) {
  Quaternion start = t->rotation();
  Quaternion target = Quaternion::Euler(euler);
  float elapsed = 0.0f;
  while (duration >= elapsed) {
    t->SetRotation(Quaternion::Slerp(start, target, elapsed / duration));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  t->SetRotation(target);
  if (then) then();
}
